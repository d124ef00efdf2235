// A liquid's DIPPR 100 heat capacity and conductivity, evaluated inline in the caller, give to
// the last bit what the correlation gives written out with the plain formulas and the named
// conversions, in any units, outside the fitted range and where the temperature is none.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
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
constexpr double kDefaultHeatCapacity = 75337.21;
constexpr double kDefaultConductivity = 0.61;

using Set = std::array<double, 7>;

// The continued polynomial as written out: the fitted form inside [p5, p6], the tangent at the
// bound that was passed outside it; T in kelvin, the result in internal units.
double writtenOut(const Set& p, const std::wstring& propertyUnit,
                  const std::wstring& temperatureUnit, double mw, double fallback, double T) {
    const double t = InternalToUser(temperatureUnit, T > 0 ? T : kNaN, 1, 1);
    const auto form = [&](double x) {
        const double x2 = x * x;
        return p[0] + p[1] * x + p[2] * x2 + p[3] * x2 * x + p[4] * x2 * x2;
    };
    const auto slope = [&](double x) {
        const double x2 = x * x;
        return p[1] + 2 * p[2] * x + 3 * p[3] * x2 + 4 * p[4] * x2 * x;
    };
    double value = 0;
    if (t >= p[5] && t <= p[6]) {
        value = form(t);
    } else {
        const double bound = t > p[6] ? p[6] : p[5];
        value = form(bound) + slope(bound) * (t - bound);
    }
    value = UserToInternal(propertyUnit, value, mw, 1);
    return std::isfinite(value) ? value : fallback;
}

Set setOf(const Correlation& correlation) {
    Set p{};
    std::copy_n(correlation.values.begin(), p.size(), p.begin());
    return p;
}

std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

struct UnitCase {
    const wchar_t* property;
    const wchar_t* temperature;
};

// Inside the range, at and past its bounds, 0 K and below, no number, the not-set value (0 in
// the set's unit) and temperatures whose polynomial overflows.
constexpr double kTemperatures[] = {
    159, 159.5, 300, 350.25, 390,  390.0001, 120,   1000,
    0,   -0.0,  -25, kNaN,   1e35, 1e80,     1e300, std::numeric_limits<double>::infinity()};

class InlinePolynomial : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

TEST_F(InlinePolynomial, HeatCapacityIsTheWrittenOutPolynomialToTheLastBit) {
    const Set p{102640, -139.63, -0.030341, 0.0020386, 1e-9, 159, 390};
    // Molar and mass-based units; kelvin, Celsius and Rankine; the empty unit passes through.
    const UnitCase cases[] = {
        {L"J/kmole-K", L"K"}, {L"J/kg-K", L"C"}, {L"BTU/lb-R", L"R"}, {L"", L""}};
    for (const UnitCase& units : cases) {
        ComponentRows rows = ethanol();
        rows.text(kPhase, L"Liquid1")
            .parameterSet(kLiquidHeatCapacityParameters, {p.begin(), p.end()},
                          kLiquidHeatCapacityUnits, {units.property, units.temperature});
        auto component = db_.load(rows);
        const double mw = component->getMolecularWeight();
        for (PHASE liquid : {LIQUID1, LIQUID2}) {
            component->setPHASE(liquid);
            for (double T : kTemperatures) {
                const double expected =
                    writtenOut(p, units.property, units.temperature, mw, kDefaultHeatCapacity, T);
                EXPECT_EQ(bits(component->getHeatCapacity(T)), bits(expected)) << "T=" << T;
                // Asked again: what the cache would have answered.
                EXPECT_EQ(bits(component->getHeatCapacity(T)), bits(expected)) << T;
            }
        }
    }
}

TEST_F(InlinePolynomial, ConductivityIsTheWrittenOutPolynomialToTheLastBit) {
    const Set p{0.2468, -0.000264, 1e-7, -2e-10, 1e-13, 159.05, 353.15};
    const UnitCase cases[] = {{L"watt/m-K", L"K"}, {L"BTU/sqft-h-F", L"F"}, {L"", L""}};
    for (const UnitCase& units : cases) {
        ComponentRows rows = ethanol();
        rows.parameterSet(kLiquidThermalConductivityParameters, {p.begin(), p.end()},
                          kLiquidThermalConductivityUnits, {units.property, units.temperature});
        auto component = db_.load(rows);
        for (double T : kTemperatures)
            EXPECT_EQ(
                bits(component->getThermalConductivity(T)),
                bits(writtenOut(p, units.property, units.temperature, 1, kDefaultConductivity, T)))
                << "T=" << T;
    }
}

// A fitted range that reaches below 0 K or past the not-set value, and a polynomial that
// overflows inside its range: the temperatures at their edges still take the written-out
// branches (no temperature at or below 0 K, the not-set value as 0, the default for an
// overflow).
TEST_F(InlinePolynomial, WideRangesKeepTheirEdgesAndOverflows) {
    const Set sets[] = {{102640, -139.63, -0.030341, 0.0020386, 1e200, -50, 1e300},
                        {102640, -139.63, -0.030341, 0.0020386, 0, 0, 2e35}};
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    const double edges[] = {kTiny, 1e-300, 1e30, std::nextafter(1e35, 0.0),
                            std::nextafter(1e35, 1e36)};
    for (const Set& p : sets) {
        ComponentRows rows = ethanol();
        rows.text(kPhase, L"Liquid1")
            .parameterSet(kLiquidHeatCapacityParameters, {p.begin(), p.end()},
                          kLiquidHeatCapacityUnits, {L"J/kmole-K", L"K"});
        auto component = db_.load(rows);
        for (const auto& temperatures : {std::span<const double>(kTemperatures), {edges}})
            for (double T : temperatures)
                EXPECT_EQ(bits(component->getHeatCapacity(T)),
                          bits(writtenOut(p, L"J/kmole-K", L"K", 1, kDefaultHeatCapacity, T)))
                    << "T=" << T << ", upper bound " << p[6];
    }
}

// The inline form answers a liquid only; the same component in another phase, and a set whose
// unit the table does not know, take the library's own branches, with their cache and messages.
TEST_F(InlinePolynomial, OtherPhasesAndUnknownUnitsKeepTheirOwnBranches) {
    ComponentRows rows = ethanol();
    rows.correlation(kEthanolLiquidHeatCapacity).correlation(kEthanolLiquidConductivity);
    auto component = db_.load(rows);
    const double liquid = component->getHeatCapacity(300);
    component->setPHASE(VAPOR);
    EXPECT_EQ(component->getHeatCapacity(300), kDefaultHeatCapacity) << "no ideal-gas data";
    component->setPHASE(SOLID);
    EXPECT_EQ(component->getThermalConductivity(300), kDefaultConductivity);
    component->setPHASE(LIQUID2);
    EXPECT_EQ(component->getHeatCapacity(300), liquid);

    rows.unit(kLiquidHeatCapacityUnits, L"BTU/firkin");
    auto unknown = db_.load(rows);
    qxm::RecordingMessageHandler messages;
    EXPECT_EQ(unknown->getHeatCapacity(300),
              writtenOut(setOf(kEthanolLiquidHeatCapacity), L"", L"K", 1, 0, 300));
    EXPECT_EQ(unknown->getHeatCapacity(300), unknown->getHeatCapacity(300));
    EXPECT_EQ(messages.texts().size(), 1u) << "the repeated calls come from the cache";
}

}  // namespace
