// Properties over arrays of temperatures against the scalar getters, element for element, in
// every loop (any x86-64, AVX2, AVX-512): within 4 ulp where the value is a correlation's, exactly
// the scalar value on every other path (fixed values, defaults, outside a fitted range, at or below
// 0 K, temperatures that are not numbers).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ReferenceComponents.h"
#include "components/PureComponentArrays.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using qxm::PropertySource;
using qxm::PureComponentArrays;
using Lanes = PureComponentArrays::Lanes;

// Applies where the scalar call reports a correlation or an estimate as its source; results from
// other sources are compared bit for bit instead.
constexpr std::uint64_t kAllowedUlps = 4;

// Distance in units in the last place; two NaNs are 0 apart, a NaN and a number far.
std::uint64_t ulpDistance(double a, double b) {
    // NaNs are settled first because their bit patterns carry payloads: two NaNs could otherwise
    // come out far apart. UINT64_MAX exceeds any allowance, so a NaN against a number fails.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    // Maps the bits to integers that rise with the value. A negative double has its sign bit set,
    // so its bits read as INT64_MIN plus the magnitude, and INT64_MIN - bits gives minus the
    // magnitude. Thus -0.0 maps to 0 like +0.0, and the smallest negative subnormal maps to -1,
    // one step below zero.
    const auto ordered = [](double x) {
        const auto bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// A sweep across every fitted range of the references (and far past them), with the bounds
// and the temperatures that are no temperature.
std::vector<double> temperatures() {
    std::vector<double> T;
    // Steps grow with the temperature, 0.07 % each: about 0.2 K near 300 K and 1.7 K near 2400 K.
    // That gives some 11,000 points, dense enough at low temperatures without a huge count at high
    // ones.
    for (double t = 1; t < 2500; t *= 1.0007) T.push_back(t);
    // These come after the sweep and in no order, so neighbouring elements take different paths
    // and one group of lanes can hold a fitted temperature beside a NaN or a negative one. The
    // array code has to decide for each element by itself.
    for (double t : {0.0, -5.0, 1e35, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 159.0, 390.0, 200.0, 473.0, 273.1,
                     647.13, 308.5, 458.7, 263.15, 647.29, 513.92, 647.14})
        T.push_back(t);
    return T;
}

// One property seen three ways. The three functions have to ask for the same property under the
// same conditions, since the test compares the first with the second and picks the tolerance by
// the third.
struct Property {
    const char* name;
    // Fills the output span, which the caller has already sized to match the temperatures, using
    // the loop that the last argument selects.
    std::function<void(PureComponentData&, std::span<const double>, std::span<double>, Lanes)>
        array;
    std::function<double(PureComponentData&, double)> scalar;
    // Tells which path the scalar call takes at this temperature, and so whether the result may
    // differ by a few ulp or not at all.
    std::function<PropertySource(PureComponentData&, double)> source;
};

const Property kHeatCapacity{
    "heat capacity",
    [](auto& d, auto T, auto out, Lanes l) { PureComponentArrays::heatCapacity(d, T, out, l); },
    [](auto& d, double t) { return d.getHeatCapacity(t); },
    [](auto& d, double t) { return d.getHeatCapacitySource(t); }};
const Property kVaporPressure{
    "vapour pressure",
    [](auto& d, auto T, auto out, Lanes l) { PureComponentArrays::vaporPressure(d, T, out, l); },
    [](auto& d, double t) { return d.getVaporPressure(t); },
    [](auto& d, double t) { return d.getVaporPressureSource(t); }};
const Property kHeatOfVaporization{
    "heat of vaporisation",
    [](auto& d, auto T, auto out, Lanes l) {
        PureComponentArrays::heatOfVaporization(d, T, out, l);
    },
    [](auto& d, double t) { return d.getHeatOfVaporization(t); },
    [](auto& d, double t) { return d.getHeatOfVaporizationSource(t); }};
// Density also depends on phase and pressure. The array call is handed the phase held by the data
// and 2e5 Pa, and the scalar and source calls use the same 2e5; changing the pressure in one of
// them alone would make the ideal-gas case fail.
const Property kDensity{"density",
                        [](auto& d, auto T, auto out, Lanes l) {
                            PureComponentArrays::density(d, T, d.getPHASE(), 2e5, out, l);
                        },
                        [](auto& d, double t) { return d.getDensity(t, 2e5); },
                        [](auto& d, double t) { return d.getDensitySource(t, 2e5); }};
const Property kViscosity{
    "viscosity",
    [](auto& d, auto T, auto out, Lanes l) { PureComponentArrays::viscosity(d, T, out, l); },
    [](auto& d, double t) { return d.getViscosity(t); },
    [](auto& d, double t) { return d.getViscositySource(t); }};
const Property kConductivity{"thermal conductivity",
                             [](auto& d, auto T, auto out, Lanes l) {
                                 PureComponentArrays::thermalConductivity(d, T, out, l);
                             },
                             [](auto& d, double t) { return d.getThermalConductivity(t); },
                             [](auto& d, double t) { return d.getThermalConductivitySource(t); }};

// One material and the property to read from it. The rows come from a function, so they are built
// afresh when the case runs and additions such as the phase do not leak into another run.
struct Case {
    // More than a label: the test reads its beginning. A name starting with "fixed", "no " or
    // "solid" promises that no temperature reaches a correlation or estimate; any other name
    // promises that at least one does.
    std::string form;
    std::function<ComponentRows()> rows;
    const wchar_t* phase;
    // Points to one of the namespace-scope constants above, which outlive the vector of cases.
    const Property* property;
};

// Takes the rows by value, so the correlation is added to a copy and the caller's rows stay as
// they were.
ComponentRows with(ComponentRows rows, const Correlation& c) {
    rows.correlation(c);
    return rows;
}

// Water with its critical temperature, which DIPPR 116 divides by.
ComponentRows withCriticalTemperature(const Correlation& c) {
    ComponentRows rows = with(water(), c);
    rows.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K");
    return rows;
}

// The last two values are the bounds of the fitted range, 250 to 450 K, and the trailing pair
// gives the selector's identifier and the DIPPR equation number. No coefficient is zero, so each
// term of ln(viscosity) = A + B/T + C ln T + D T^2 + E/T^2 counts: at 300 K they are -10 + 5 +
// 0.57 + 0.9 + 2.22 = -1.31, or about 0.27 cp.
const Correlation kLiquidViscosity115{kLiquidViscosityParameters,
                                      {-10, 1500, 0.1, 1e-5, 2e5, 250, 450},
                                      kLiquidViscosityUnits,
                                      {L"cp", L"K"},
                                      510,
                                      115};
// Power terms other than T^2: a fractional exponent, nitrogen's T^1 (ChemSep), and T^6 large
// enough in ln P that its bracket decides often.
const Correlation kLiquidViscosityRootT{kLiquidViscosityParameters,
                                        {-20, 2000, 1.5, -0.02, 0.5, 250, 450},
                                        kLiquidViscosityUnits,
                                        {L"cp", L"K"},
                                        510,
                                        101};
// The seventh value is the exponent of the last term, here 1, and the final two are the bounds. At
// 77.35 K, ln P = 58.282 - 14.016 - 36.154 + 3.413 = 11.525, about 1.01e5 Pa, which is nitrogen's
// normal boiling point.
const Correlation kNitrogenVaporPressure{
    kVaporPressureParameters,
    {58.282, -1084.1, 0, 0, -8.3144, 0.044127, 1, 63.15, 126.2},
    kVaporPressureUnits,
    {L"Pa", L"K"}};
// The last term, 4e-17 T^6, adds only 0.03 to ln P at 300 K but 2.9 at 647 K, so an error in the
// power would show at the hot end of the range.
const Correlation kVaporPressureT6{kVaporPressureParameters,
                                   {70, -7200, 0, 0, -7.1, 4e-17, 6, 273.16, 647.1},
                                   kVaporPressureUnits,
                                   {L"Pa", L"K"}};
// Water, DIPPR 116 (Perry's), kmol/m3.
const Correlation kWaterDensity116{kLiquidDensityParameters,
                                   {17.863, 58.606, -95.396, 213.89, -141.26, 273.16, 647.1},
                                   kLiquidDensityUnits,
                                   {L"kmole/Cubic m", L"K"},
                                   503,
                                   116};
// The same in g/cc over Celsius temperatures (divided by the critical temperature in K, as the
// scalar call divides them), so that the units' arithmetic surrounds the bracketed sums.
const Correlation kWaterDensity116InGramsPerCc{
    kLiquidDensityParameters,
    {17.863 * 0.018015, 58.606 * 0.018015, -95.396 * 0.018015, 213.89 * 0.018015,
     -141.26 * 0.018015, 0, 373},
    kLiquidDensityUnits,
    {L"g/cc", L"C"},
    503,
    116};
// DIPPR 105 in g/cc and Celsius (reduced temperatures below 0 under 0 C), and one with a base
// far from 1 and a negative exponent, whose density vanishes towards the critical temperature.
const Correlation kDensity105InGramsPerCc{kLiquidDensityParameters,
                                          {0.3471, 0.274, 374.0, 0.28571, 0, 0, 373},
                                          kLiquidDensityUnits,
                                          {L"g/cc", L"C"},
                                          503,
                                          105};
const Correlation kDensity105Steep{kLiquidDensityParameters,
                                   {2.5, 0.05, 600, -0.4, 0, 200, 590},
                                   kLiquidDensityUnits,
                                   {L"kmole/Cubic m", L"K"},
                                   503,
                                   105};
// A vapour pressure in psia and Fahrenheit, and a heat capacity in cal/g-K and Fahrenheit: units
// with offsets, factors and a mass basis.
const Correlation kAntoineInFahrenheit{kVaporPressureParameters,
                                       {11.5, -6000, 400, 0, 0, 0, 0, 0, 400},
                                       kVaporPressureUnits,
                                       {L"psia", L"F"}};
const Correlation kHeatCapacityPerPound{kLiquidHeatCapacityParameters,
                                        {0.5, 0.0004, 0, 0, 0, 0, 300},
                                        kLiquidHeatCapacityUnits,
                                        {L"cal/g-K", L"F"},
                                        507,
                                        100};

// Covers the correlation forms together with the paths that bypass them: fixed values, missing
// data, the ideal gas and the solid. A new case must follow the naming rule of Case::form, or the
// final check on its correlated count fails.
std::vector<Case> cases() {
    return {
        {"DIPPR 100 liquid", [] { return with(ethanol(), kEthanolLiquidHeatCapacity); }, L"Liquid1",
         &kHeatCapacity},
        {"DIPPR 100 ideal gas", [] { return with(water(), kWaterIdealGasHeatCapacity); }, L"Vapor",
         &kHeatCapacity},
        {"DIPPR 100 in mass units and F", [] { return with(ethanol(), kHeatCapacityPerPound); },
         L"Liquid1", &kHeatCapacity},
        {"fixed heat capacity",
         [] {
             // No correlation is added, so the fixed value answers across the whole sweep and each
             // element is held to the exact scalar bits.
             ComponentRows r = ethanol();
             r.constant(kFixedHeatCapacity, 1.2e5, L"J/kmole-K");
             return r;
         },
         L"Liquid1", &kHeatCapacity},
        {"no heat capacity", [] { return ethanol(); }, L"Liquid1", &kHeatCapacity},
        {"Antoine", [] { return with(ethanol(), kEthanolVaporPressure); }, L"Liquid1",
         &kVaporPressure},
        {"Antoine in psia and F", [] { return with(ethanol(), kAntoineInFahrenheit); }, L"Liquid1",
         &kVaporPressure},
        {"extended Antoine", [] { return with(water(), kWaterVaporPressure); }, L"Liquid1",
         &kVaporPressure},
        {"extended Antoine in T^1", [] { return with(water(), kNitrogenVaporPressure); },
         L"Liquid1", &kVaporPressure},
        {"extended Antoine in T^6", [] { return with(water(), kVaporPressureT6); }, L"Liquid1",
         &kVaporPressure},
        {"no vapour pressure", [] { return water(); }, L"Liquid1", &kVaporPressure},
        {"DIPPR 106", [] { return with(water(), kWaterHeatOfVaporization); }, L"Liquid1",
         &kHeatOfVaporization},
        {"DIPPR 105", [] { return with(ethanol(), kEthanolLiquidDensity); }, L"Liquid1", &kDensity},
        {"DIPPR 105 in g/cc and C", [] { return with(water(), kDensity105InGramsPerCc); },
         L"Liquid1", &kDensity},
        {"DIPPR 105 with a negative exponent", [] { return with(water(), kDensity105Steep); },
         L"Liquid1", &kDensity},
        {"DIPPR 116", [] { return withCriticalTemperature(kWaterDensity116); }, L"Liquid1",
         &kDensity},
        {"DIPPR 116 in g/cc and C",
         [] { return withCriticalTemperature(kWaterDensity116InGramsPerCc); }, L"Liquid1",
         &kDensity},
        {"ideal gas", [] { return water(); }, L"Vapor", &kDensity},
        {"DIPPR 101 viscosity", [] { return with(ethanol(), kEthanolLiquidViscosity); }, L"Liquid1",
         &kViscosity},
        {"DIPPR 101 viscosity of water", [] { return with(water(), kWaterLiquidViscosity); },
         L"Liquid1", &kViscosity},
        {"DIPPR 101 viscosity in T^0.5", [] { return with(water(), kLiquidViscosityRootT); },
         L"Liquid1", &kViscosity},
        {"DIPPR 115 viscosity", [] { return with(water(), kLiquidViscosity115); }, L"Liquid1",
         &kViscosity},
        {"DIPPR 102 viscosity", [] { return with(water(), kWaterVapourViscosity); }, L"Vapor",
         &kViscosity},
        {"fixed viscosity",
         [] {
             ComponentRows r = water();
             r.constant(kFixedViscosity, 0.002, L"N-s/sqm");
             return r;
         },
         L"Liquid1", &kViscosity},
        {"DIPPR 100 conductivity", [] { return with(water(), kWaterLiquidConductivity); },
         L"Liquid1", &kConductivity},
        {"DIPPR 102 conductivity", [] { return with(water(), kWaterVapourConductivity); }, L"Vapor",
         &kConductivity},
        {"solid conductivity", [] { return water(); }, L"Solid", &kConductivity},
    };
}

// Runs once for each lane width. The cases of one run share this database and are loaded from it
// one after another.
class PureComponentArraysTest : public ::testing::TestWithParam<Lanes> {
protected:
    MaterialsDatabase db_;
};

TEST_P(PureComponentArraysTest, EveryValueIsTheScalarCallsWithinFourUlp) {
    // Relies on Lanes being declared from narrowest to widest. Lanes wider than the processor
    // supports are skipped, not failed, because running them would execute instructions it does
    // not have.
    if (GetParam() > PureComponentArrays::widest())
        GTEST_SKIP() << "this processor has no such lanes";
    const std::vector<double> T = temperatures();
    for (const Case& c : cases()) {
        ComponentRows rows = c.rows();
        // The phase is itself a stored row, so it has to be added before the load; it decides
        // which of the material's correlations the getters use.
        rows.text(kPhase, c.phase);
        auto data = db_.load(rows);
        std::vector<double> out(T.size());
        c.property->array(*data, T, out, GetParam());
        // Counts the elements compared with the tolerance, so that a case whose correlation is
        // never reached cannot pass unnoticed.
        std::size_t correlated = 0;
        for (std::size_t i = 0; i < T.size(); ++i) {
            const double expected = c.property->scalar(*data, T[i]);
            const PropertySource source = c.property->source(*data, T[i]);
            // An estimate is computed from the temperature too, as the ideal-gas density is, so it
            // gets the same allowance as a fitted correlation.
            if (source.kind == PropertySource::Kind::Correlation ||
                source.kind == PropertySource::Kind::Estimate) {
                ++correlated;
                EXPECT_LE(ulpDistance(out[i], expected), kAllowedUlps)
                    << c.form << " " << c.property->name << " at " << T[i] << " K: " << out[i]
                    << " against " << expected;
            } else {
                // Compares bits because == on doubles would reject two equal NaNs and would accept
                // -0.0 for 0.0.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(out[i]),
                          std::bit_cast<std::uint64_t>(expected))
                    << c.form << " " << c.property->name << " at " << T[i] << " K ("
                    << source.text() << "): " << out[i] << " against " << expected;
            }
        }
        // rfind with position 0 matches only at the start of the name: "fixed viscosity" yields
        // false and "DIPPR 101 viscosity" true. "ideal gas" also yields true, since its values
        // count as estimates.
        const bool hasCorrelation = c.form.rfind("fixed", 0) != 0 && c.form.rfind("no ", 0) != 0 &&
                                    c.form.rfind("solid", 0) != 0;
        EXPECT_EQ(correlated > 0, hasCorrelation) << c.form;
    }
}

// The last argument names each instance after its lanes, so a failure shows which loop went wrong.
// gtest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Loops, PureComponentArraysTest,
                         ::testing::Values(Lanes::kAny, Lanes::kAvx2, Lanes::kAvx512),
                         [](const auto& lanes) {
                             switch (lanes.param) {
                                 case Lanes::kAvx512:
                                     return "Avx512";
                                 case Lanes::kAvx2:
                                     return "Avx2";
                                 case Lanes::kAny:
                                     return "AnyX86_64";
                             }
                             return "";
                         });

// With no data behind the handle, the temperature plays no part: even the NaN element gets the
// value the scalar call returns at 300 K. The vectors are compared with ==, so this holds only
// while the neutral values are not NaN themselves.
TEST(PureComponentArrays, AHandleWithoutDataFillsItsNeutralValues) {
    const PureComponent none;
    const std::vector<double> T{250, 300, std::nan("")};
    std::vector<double> out(T.size());
    none.getHeatCapacity(T, out);
    EXPECT_EQ(out, std::vector<double>(3, none.getHeatCapacity(300)));
    none.getViscosity(T, out);
    EXPECT_EQ(out, std::vector<double>(3, none.getViscosity(300)));
}

// Two temperatures against room for one result must throw, and must do so even when the handle has
// no data to compute from.
TEST(PureComponentArrays, AnOutputOfAnotherSizeIsRefused) {
    const PureComponent none;
    const std::vector<double> T{250, 300};
    std::vector<double> out(1);
    EXPECT_THROW(none.getDensity(T, 101325.0, out), std::invalid_argument);
}

}  // namespace
