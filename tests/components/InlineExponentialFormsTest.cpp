// A liquid's DIPPR 101 viscosity and DIPPR 105 density, and the extended vapour-pressure
// equation, evaluated inline in the caller, give to
// the last bit what the correlation gives written out with the plain formulas and the named
// conversions, in any units, outside the fitted range and where the temperature is none; sets
// the inline forms do not take keep the library's own branches.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kDefaultViscosity = 0.00092;

using Set = std::array<double, 7>;

std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// T in the set's temperature unit as the library converts it: no temperature at or below 0 K.
double setTemperature(const std::wstring& unit, double T) {
    return InternalToUser(unit, T > 0 ? T : kNaN, 1, 1);
}

// DIPPR 101 inside its fitted range, the default outside it.
double writtenOutViscosity(const Set& p, const std::wstring& propertyUnit,
                           const std::wstring& temperatureUnit, double T) {
    const double t = setTemperature(temperatureUnit, T);
    if (t == 0 || t < p[5] || t > p[6]) return kDefaultViscosity;
    const double value = UserToInternal(
        propertyUnit, std::exp(p[0] + p[1] / t + p[2] * std::log(t) + p[3] * std::pow(t, p[4])), 1,
        1);
    return std::isfinite(value) ? value : kDefaultViscosity;
}

// DIPPR 105 at any temperature, a reduced temperature outside [0, 1] taken as 1; water at its
// density maximum where no finite value comes out.
double writtenOutDensity(const Set& p, const std::wstring& propertyUnit,
                         const std::wstring& temperatureUnit, double mw, double T) {
    double reduced = setTemperature(temperatureUnit, T) / p[2];
    if (reduced < 0 || reduced > 1) reduced = 1;
    const double value =
        UserToInternal(propertyUnit, p[0] / std::pow(p[1], 1 + std::pow(1 - reduced, p[3])), mw, 1);
    return std::isfinite(value) ? value : 999.9298 / mw;
}

// The extended Antoine equation, fitted in kelvin: inside [p7, p8] exp of its exponent held
// below 100, outside it ln P continued as a straight line in 1/T; 0 where no finite value.
double writtenOutVaporPressure(const std::array<double, 9>& p, const std::wstring& propertyUnit,
                               double T) {
    const double t = T > 0 ? T : kNaN;
    const auto exponent = [&](double x) {
        return p[0] + p[1] / (x + p[2]) + p[3] * x +
               (p[4] * std::log(x) + p[5] * std::pow(x, p[6]));
    };
    double pressure = 0;
    if (t >= p[7] && t <= p[8]) {
        pressure = std::exp(std::min(exponent(t), 100.0));
    } else {
        const double tb = t < p[7] ? p[7] : p[8];
        const double slope = p[1] * tb * tb / ((tb + p[2]) * (tb + p[2])) -
                             tb * (p[3] * tb + p[4] + p[5] * p[6] * std::pow(tb, p[6]));
        pressure = std::exp(exponent(tb) + slope * (1 / t - 1 / tb));
    }
    const double value = UserToInternal(propertyUnit, pressure, 1, 1);
    return std::isfinite(value) ? value : 0;
}

struct UnitCase {
    const wchar_t* property;
    const wchar_t* temperature;
};

// Inside the ranges, at and past their bounds, above the critical temperature, 0 K and below,
// no number, the not-set value (0 in the set's unit) and beyond.
constexpr double kTemperatures[] = {200, 200.5, 300,  350.25, 473,  473.0001, 150,   515.66,
                                    600, 0,     -0.0, -25,    kNaN, 1e35,     1e300, kInfinity};

class InlineExponentialForms : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

TEST_F(InlineExponentialForms, ViscosityIsTheWrittenOutEquationToTheLastBit) {
    const Set p = {8.061, 774.76, -3.0701, -4.3408E-09, 2, 200, 473};
    const UnitCase cases[] = {{L"N-s/sqm", L"K"}, {L"cp", L"C"}, {L"poise", L"R"}, {L"", L""}};
    for (const UnitCase& units : cases) {
        ComponentRows rows = ethanol();
        rows.parameterSet(kLiquidViscosityParameters, {p.begin(), p.end()}, kLiquidViscosityUnits,
                          {units.property, units.temperature});
        auto component = db_.load(rows);
        for (PHASE liquid : {LIQUID1, LIQUID2}) {
            component->setPHASE(liquid);
            for (double T : kTemperatures)
                EXPECT_EQ(bits(component->getViscosity(T)),
                          bits(writtenOutViscosity(p, units.property, units.temperature, T)))
                    << "T=" << T;
        }
    }
}

TEST_F(InlineExponentialForms, DensityIsTheWrittenOutEquationToTheLastBit) {
    const Set p = {1.3539, 0.24957, 515.66, 0.22099, 0, 159, 515.65};
    const UnitCase cases[] = {
        {L"kmole/Cubic m", L"K"}, {L"kg/Cubic m", L"C"}, {L"lbmole/Cubic ft", L"R"}};
    for (const UnitCase& units : cases) {
        ComponentRows rows = ethanol();
        rows.parameterSet(kLiquidDensityParameters, {p.begin(), p.end()}, kLiquidDensityUnits,
                          {units.property, units.temperature});
        auto component = db_.load(rows);
        const double mw = component->getMolecularWeight();
        for (double T : kTemperatures) {
            const double expected = writtenOutDensity(p, units.property, units.temperature, mw, T);
            EXPECT_EQ(bits(component->getDensity(T, 101325)), bits(expected)) << "T=" << T;
            EXPECT_EQ(bits(component->getDensity(T, LIQUID2, 101325)), bits(expected)) << T;
        }
    }
}

TEST_F(InlineExponentialForms, VaporPressureIsTheWrittenOutEquationToTheLastBit) {
    std::array<double, 9> p{};
    std::copy(kWaterVaporPressure.values.begin(), kWaterVaporPressure.values.end(), p.begin());
    // The terms in p2 and p3 too, which the plain DIPPR 101 form of the water set leaves at 0.
    std::array<double, 9> withAntoineTerms = p;
    withAntoineTerms[2] = -1.5;
    withAntoineTerms[3] = 1e-4;
    const double temperatures[] = {263.15, 300, 373.15, 647.29, 200, 700, 0, -5, kNaN, 1e35};
    for (const auto& set : {p, withAntoineTerms}) {
        for (const wchar_t* unit : {L"Pa", L"kPa", L"psia"}) {
            ComponentRows rows = water();
            rows.parameterSet(kVaporPressureParameters, {set.begin(), set.end()},
                              kVaporPressureUnits, {unit, L"K"});
            auto component = db_.load(rows);
            for (double T : temperatures)
                EXPECT_EQ(bits(component->getVaporPressure(T)),
                          bits(writtenOutVaporPressure(set, unit, T)))
                    << "T=" << T;
        }
    }
}

// Fitted ranges that reach below 0 K and past the not-set value: the temperatures at their
// edges still take the written-out branches.
TEST_F(InlineExponentialForms, WideRangesKeepTheirEdges) {
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    const double temperatures[] = {300,
                                   kTiny,
                                   1e-300,
                                   0,
                                   -0.0,
                                   -25,
                                   kNaN,
                                   1e35,
                                   std::nextafter(1e35, 0.0),
                                   std::nextafter(1e35, 1e36),
                                   1e300,
                                   kInfinity};
    const Set viscosity = {8.061, 774.76, -3.0701, -4.3408E-09, 2, -1, 1e300};
    std::array<double, 9> vaporPressure{};
    std::copy(kWaterVaporPressure.values.begin(), kWaterVaporPressure.values.end(),
              vaporPressure.begin());
    vaporPressure[7] = -1;
    vaporPressure[8] = 1e300;
    ComponentRows rows = ethanol();
    rows.text(kPhase, L"Liquid1")
        .parameterSet(kLiquidViscosityParameters, {viscosity.begin(), viscosity.end()},
                      kLiquidViscosityUnits, {L"N-s/sqm", L"K"})
        .parameterSet(kVaporPressureParameters, {vaporPressure.begin(), vaporPressure.end()},
                      kVaporPressureUnits, {L"Pa", L"K"});
    auto component = db_.load(rows);
    for (double T : temperatures) {
        EXPECT_EQ(bits(component->getViscosity(T)),
                  bits(writtenOutViscosity(viscosity, L"N-s/sqm", L"K", T)))
            << "T=" << T;
        EXPECT_EQ(bits(component->getVaporPressure(T)),
                  bits(writtenOutVaporPressure(vaporPressure, L"Pa", T)))
            << "T=" << T;
    }
}

// The inline forms answer a liquid only, and only the sets they were made for; anything else
// takes the library's branches: the vapour, a fixed value, another selector, a coefficient the
// form would divide by that is 0, a unit the table does not hold (shown at each call).
TEST_F(InlineExponentialForms, OtherPhasesAndSetsKeepTheirOwnBranches) {
    ComponentRows rows = ethanol();
    rows.correlation(kEthanolLiquidDensity).correlation(kEthanolLiquidViscosity);
    auto component = db_.load(rows);
    EXPECT_EQ(component->getDensity(300, VAPOR, 101325), 101325 / 8314.4 / 300);
    component->setPHASE(VAPOR);
    EXPECT_EQ(component->getViscosity(300), kDefaultViscosity) << "no vapour data";

    ComponentRows fixed = rows;
    fixed.constant(kFixedViscosity, 0.002, L"N-s/sqm")
        .constant(kFixedLiquidDensity, 17, L"kmole/Cubic m");
    auto withFixed = db_.load(fixed);
    EXPECT_EQ(withFixed->getViscosity(300), 0.002);
    EXPECT_EQ(withFixed->getDensity(300, 101325), 17);

    ComponentRows polynomial = rows;
    polynomial.selector(kLiquidDensitySelector, 100).selector(kLiquidViscositySelector, 100);
    auto asPolynomial = db_.load(polynomial);
    const auto& d = kEthanolLiquidDensity.values;
    const auto& v = kEthanolLiquidViscosity.values;
    EXPECT_EQ(asPolynomial->getDensity(300, 101325),
              d[0] + d[1] * 300 + d[2] * 300 * 300 + d[3] * 300 * 300 * 300);
    EXPECT_EQ(asPolynomial->getViscosity(300), v[0] + v[1] * 300 + v[2] * 300 * 300 +
                                                   v[3] * 300 * 300 * 300 +
                                                   v[4] * 300 * 300 * 300 * 300);

    ComponentRows noCriticalTemperature = rows;
    noCriticalTemperature.constant(kLiquidDensityParameters + 2, 0);
    EXPECT_EQ(db_.load(noCriticalTemperature)->getDensity(300, 101325),
              999.9298 / kEthanolMolecularWeight);

    ComponentRows unknown = rows;
    unknown.unit(kLiquidViscosityUnits, L"N-s/firkin").unit(kLiquidDensityUnits, L"kmole/firkin");
    auto withUnknown = db_.load(unknown);
    qxm::RecordingMessageHandler messages;
    withUnknown->getViscosity(300);
    withUnknown->getDensity(300, 101325);
    withUnknown->getViscosity(300);
    EXPECT_EQ(messages.texts().size(), 3u);

    ComponentRows steam = water();
    steam.correlation(kWaterVaporPressure);
    auto cell = db_.load(steam);
    cell->setPHASE(CELL1);
    EXPECT_EQ(cell->getVaporPressure(300), 0) << "a cell phase has none";
    steam.constant(kFixedVaporPressure, 5000, L"Pa");
    EXPECT_EQ(db_.load(steam)->getVaporPressure(300), 5000);
}

}  // namespace
