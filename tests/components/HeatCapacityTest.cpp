// Heat capacity of pure components loaded from property rows, checked against values
// computed here from the correlations (coefficients from the DIPPR compilation as printed
// in Perry's Chemical Engineers' Handbook, from ChemSep, and NIST Shomate data for NaCl).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Closeness.h"
#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using qxm::kNotSet;

// Expected wherever no correlation gives a value, such as a NaN temperature or one that no
// inorganic range holds. The tests compare against it with EXPECT_EQ, so it has to match to the
// last bit.
constexpr double kDefault = 75337.21;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equation selectors: a run from kEquationSelectors, not named one by one.
constexpr long kLiquidEquation = 507, kIdealGasEquation = 508;

// The first identifier of an inorganic range of each family.
long idealGasInorganic(int set) {
    // The set number counts from 0, so set 2 starts two strides after the first range. Within a
    // range, elements 0 and 1 are the temperature bounds, the coefficients that shape the heat
    // capacity start at element 4, and the unit rows start at offset 10.
    return kIdealGasInorganicRanges + kInorganicRangeStride * set;
}
long liquidInorganic(int set) {
    return kLiquidInorganicRanges + kInorganicRangeStride * set;
}
long solidInorganic(int set) {
    return kSolidInorganicRanges + kInorganicRangeStride * set;
}

double polynomial(double t, double a, double b, double c, double d, double e) {
    return a + b * t + c * t * t + d * t * t * t + e * t * t * t * t;
}
// Derivative of polynomial() with respect to t. The constant term drops out, so the arguments
// start at b and callers pass their coefficients from index 1 on.
double polynomialSlope(double t, double b, double c, double d, double e) {
    return b + 2 * c * t + 3 * d * t * t + 4 * e * t * t * t;
}

// GoogleTest builds a new fixture for each test, so each test starts with its own database.
// Components are locals of the test body and are destroyed before db_.
class HeatCapacity : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

// Ethanol liquid, DIPPR 100 (Perry's), 159 ... 390 K.
const double* const kEthanolCp = kEthanolLiquidHeatCapacity.values.data();

// Returns a fresh set of rows by value, so a test can replace single constants, units or selectors
// before loading without affecting other tests.
ComponentRows liquidEthanol() {
    ComponentRows rows = ethanol();
    rows.text(kPhase, L"Liquid1").correlation(kEthanolLiquidHeatCapacity);
    return rows;
}

// Inside the bounds the polynomial itself is expected; outside, a straight line with the value and
// slope it has at the nearer bound.
TEST_F(HeatCapacity, LiquidPolynomialIsContinuedAlongItsTangentOutsideItsRange) {
    auto ethanol = db_.load(liquidEthanol());
    const auto cp = [](double t) {
        return polynomial(t, kEthanolCp[0], kEthanolCp[1], kEthanolCp[2], kEthanolCp[3],
                          kEthanolCp[4]);
    };
    const auto slope = [](double t) {
        return polynomialSlope(t, kEthanolCp[1], kEthanolCp[2], kEthanolCp[3], kEthanolCp[4]);
    };
    // At the bounds the plain polynomial is expected. Beyond them the line runs for the distance
    // to the bound: 450 - 390 = 60 K upward, 120 - 159 = -39 K downward.
    const struct {
        double T, expected;
    } cases[] = {
        {298.15, cp(298.15)},
        {159, cp(159)},
        {390, cp(390)},
        {450, cp(390) + slope(390) * 60},
        {120, cp(159) + slope(159) * -39},
    };
    for (const auto& c : cases)
        EXPECT_PRED2(nearlyEqual, ethanol->getHeatCapacity(c.T), c.expected) << std::to_string(c.T);
    // Literature value at 25 C: about 112.4 kJ/kmol-K.
    EXPECT_NEAR(ethanol->getHeatCapacity(298.15), 112.4e3, 0.2e3);

    // Bounds in the wrong order leave every temperature outside the range: the tangent is
    // taken at the upper bound when T is above it, else at the lower bound.
    ComponentRows reversed = liquidEthanol();
    // Elements 5 and 6 of the set are its lower and upper bound, so this makes the lower bound 390
    // and the upper 159.
    reversed.constant(kLiquidHeatCapacityParameters + 5, 390)
        .constant(kLiquidHeatCapacityParameters + 6, 159);
    auto swapped = db_.load(reversed);
    // 250 is above the upper bound of 159, so the tangent starts at 159 and runs 250 - 159 = 91 K.
    EXPECT_PRED2(nearlyEqual, swapped->getHeatCapacity(250), cp(159) + slope(159) * 91)
        << "between swapped bounds";
    // 120 is not above the upper bound of 159, so the lower bound, 390, is the starting point and
    // the line runs 120 - 390 = -270 K.
    EXPECT_PRED2(nearlyEqual, swapped->getHeatCapacity(120), cp(390) + slope(390) * -270)
        << "below both";
}

TEST_F(HeatCapacity, LiquidPolynomialOnAFittedRangeOf300To400) {
    // Water liquid, DIPPR 100 (Perry's), with its fit narrowed to 300 ... 400 K.
    const double p[] = {276370, -2090.1, 8.125, -0.014116, 9.3701e-6};
    ComponentRows rows = water(14);
    // Five coefficients come first, then the two bounds. The units are given in the order
    // property, temperature, and go to the rows starting at kLiquidHeatCapacityUnits.
    rows.parameterSet(kLiquidHeatCapacityParameters, {p[0], p[1], p[2], p[3], p[4], 300, 400},
                      kLiquidHeatCapacityUnits, {L"J/kmole-K", L"K"});
    auto water = db_.load(rows);
    const auto cp = [&](double t) { return polynomial(t, p[0], p[1], p[2], p[3], p[4]); };
    const auto slope = [&](double t) { return polynomialSlope(t, p[1], p[2], p[3], p[4]); };
    const struct {
        double T, expected;
    } cases[] = {
        {300, cp(300)},
        {400, cp(400)},
        {450, cp(400) + 50 * slope(400)},
        {250, cp(300) - 50 * slope(300)},
    };
    for (const auto& c : cases)
        EXPECT_PRED2(nearlyEqual, water->getHeatCapacity(c.T), c.expected) << std::to_string(c.T);
    EXPECT_NEAR(water->getHeatCapacity(350), 75.5e3, 0.3e3);  // 4.19 kJ/kg-K at 77 C
}

TEST_F(HeatCapacity, SetIsEvaluatedInItsOwnUnitsAndMadeMolar) {
    // cp = 2 + 0.01 t + 1e-4 t² kJ/kg-K with t in degrees Celsius, fitted on 0 ... 100 C.
    ComponentRows rows = liquidEthanol();
    // The trailing 0 and 100 are bounds in degrees Celsius, because bounds share the temperature
    // unit of the set. T therefore has to be converted before it is compared with them.
    rows.parameterSet(kLiquidHeatCapacityParameters, {2, 0.01, 1e-4, 0, 0, 0, 100},
                      kLiquidHeatCapacityUnits, {L"KJ/kg-K", L"C"});
    auto ethanol = db_.load(rows);
    // 2 + 0.25 + 0.0625 = 2.3125 kJ/kg-K. The factor 1000 turns kJ into J, and the molecular
    // weight turns per kg into per kmole.
    const double perKg = 2 + 0.01 * 25 + 1e-4 * 25 * 25;
    EXPECT_PRED2(nearlyEqual, ethanol->getHeatCapacity(298.15),
                 perKg * 1000 * kEthanolMolecularWeight)
        << "25 C";
    // 150 C lies above the range: tangent at 100 C.
    const double at100 = 2 + 0.01 * 100 + 1e-4 * 100 * 100;
    // The slope is 0.01 + 0.02 = 0.03 per degree and the value at 100 C is 4, so 150 C gives 4 +
    // 0.03 * 50 = 5.5 kJ/kg-K. The tangent is taken in the set's own units and converted
    // afterwards.
    const double slope100 = 0.01 + 2e-4 * 100;
    EXPECT_PRED2(nearlyEqual, ethanol->getHeatCapacity(423.15),
                 (at100 + slope100 * 50) * 1000 * kEthanolMolecularWeight)
        << "150 C";
}

TEST_F(HeatCapacity, EveryFamilyIsMadeMolarWithTheMolecularWeight) {
    // 2 kJ/kg-K from each form at 300 K, for a component of molecular weight 46.
    const double none = kNotSet;
    // Each row reduces its equation to the constant 2 at 300 K, so the cases share one expected
    // value, 2 * 1000 * 46 = 92000 J/kmole-K. The row for equation 107 has C = 1 because that form
    // has no value at C = 0; read as equation 100 it would give 2 + 300² = 90002 instead. The
    // low-temperature row leaves out the first polynomial coefficient and puts its lower bound at
    // 400, which places 300 K below it.
    const struct {
        const char* what;
        const wchar_t* phase;
        long set, units;
        std::vector<double> values;
        double selector;
    } cases[] = {
        {"ideal gas, 100",
         L"VAPOR",
         kIdealGasHeatCapacityParameters,
         kIdealGasHeatCapacityUnits,
         {2, 0, 0, 0, 0, 0, 1000},
         100},
        {"ideal gas, 107",
         L"VAPOR",
         kIdealGasHeatCapacityParameters,
         kIdealGasHeatCapacityUnits,
         {2, 0, 1, 0, 0, 0, 1000},
         0},
        {"ideal-gas polynomial",
         L"VAPOR",
         kIdealGasPolynomialParameters,
         kIdealGasPolynomialUnits,
         {2, 0, 0, 0, 0, 0, 0, 1000},
         0},
        {"low-temperature form",
         L"VAPOR",
         kIdealGasPolynomialParameters,
         kIdealGasPolynomialUnits,
         {none, 0, 0, 0, 0, 0, 400, 1000, 2, 0, 1},
         0},
        {"solid polynomial",
         L"SOLID",
         kSolidPolynomialParameters,
         kSolidPolynomialUnits,
         {2, 0, 0, 0, 0, 0, 0, 1000},
         0},
    };
    for (const auto& c : cases) {
        // The rows are built anew in each pass, so no set from an earlier case can answer for a
        // later one.
        ComponentRows rows(19, L"Component");
        rows.constant(kMolecularWeight, 46)
            .text(kPhase, c.phase)
            .parameterSet(c.set, c.values, c.units, {L"KJ/kg-K", L"K"})
            .selector(kIdealGasEquation, c.selector);
        EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatCapacity(300), 2 * 1000 * 46) << c.what;
    }
}

TEST_F(HeatCapacity, Dippr114EndsAtTheCriticalTemperature) {
    // Methane liquid, DIPPR 114 (Perry's), 90.69 ... 190 K, Tc 190.56 K.
    const double a = 65.708, b = 38883, c = -257.95, d = 614.07, tc = 190.56;
    // The first term divides by tau, which falls to 0 at the critical temperature, so the equation
    // has a finite value only away from it.
    const auto cp = [&](double t) {
        const double tau = 1 - t / tc;
        return a * a / tau + b - 2 * a * c * tau - a * d * tau * tau -
               c * c * std::pow(tau, 3) / 3 - c * d * std::pow(tau, 4) / 2 -
               d * d * std::pow(tau, 5) / 5;
    };
    // Derivative with respect to t, not tau: dtau/dt is -1/tc, which turns the negative terms of
    // the tau derivative positive and leaves the common division by tc.
    const auto slope = [&](double t) {
        const double tau = 1 - t / tc;
        return (a * a / (tau * tau) + 2 * a * c + 2 * a * d * tau + c * c * tau * tau +
                2 * c * d * std::pow(tau, 3) + d * d * std::pow(tau, 4)) /
               tc;
    };
    ComponentRows rows(2, L"Methane");
    // The upper bound is set to 150 rather than 190, so that 170 K is above the fitted range but
    // still below the critical temperature and the upper tangent can be checked.
    rows.constant(kMolecularWeight, 16.043)
        .constant(kCriticalTemperature, tc, L"K")
        .parameterSet(kLiquidHeatCapacityParameters, {a, b, c, d, 0, 90.69, 150},
                      kLiquidHeatCapacityUnits, {L"J/kmole-K", L"K"})
        .selector(kLiquidEquation, 114);
    auto methane = db_.load(rows);

    EXPECT_PRED2(nearlyEqual, methane->getHeatCapacity(111.66), cp(111.66))
        << "normal boiling point";
    EXPECT_PRED2(nearlyEqual, methane->getHeatCapacity(80), cp(90.69) + slope(90.69) * (80 - 90.69))
        << "below";
    EXPECT_PRED2(nearlyEqual, methane->getHeatCapacity(170), cp(150) + slope(150) * 20) << "above";
    // At and above the critical temperature the answer is exactly 0, neither the default nor the
    // tangent from 150 K, although both temperatures lie past the upper bound.
    EXPECT_EQ(methane->getHeatCapacity(tc), 0);
    EXPECT_EQ(methane->getHeatCapacity(200), 0);

    // Raising the critical temperature does not bring the tangent back at 600 K, which is still
    // above the new 500 K as well as the upper bound of 150.
    rows.constant(kCriticalTemperature, 500, L"K");
    EXPECT_EQ(db_.load(rows)->getHeatCapacity(600), 0);
}

TEST_F(HeatCapacity, Dippr114ComparesTheSetTemperatureWithTheCriticalTemperatureInKelvin) {
    // The temperature in the set's unit (here Rankine) is held against the critical
    // temperature as it is kept, in kelvin.
    const double a = 65.708, b = 38883, c = -257.95, d = 614.07, tc = 190.56;
    ComponentRows rows(15, L"Methane");
    // The bounds 0 ... 1000 hold both 180 R and 216 R, so the tangents play no part here and the
    // results depend on the comparison with the critical temperature.
    rows.constant(kMolecularWeight, 16.043)
        .constant(kCriticalTemperature, tc, L"K")
        .parameterSet(kLiquidHeatCapacityParameters, {a, b, c, d, 0, 0, 1000},
                      kLiquidHeatCapacityUnits, {L"J/kmole-K", L"R"})
        .selector(kLiquidEquation, 114);
    auto methane = db_.load(rows);
    const double rankine = 100 / 0.5555555555555556;  // 100 K: 180 R, below 190.56
    // The ratio mixes the two units just as the expected result does: 1 - 180 / 190.56 is about
    // 0.055, where kelvin on both sides would give about 0.475.
    const double tau = 1 - rankine / tc;
    const double expected = a * a / tau + b - 2 * a * c * tau - a * d * tau * tau -
                            c * c * std::pow(tau, 3) / 3 - c * d * std::pow(tau, 4) / 2 -
                            d * d * std::pow(tau, 5) / 5;
    EXPECT_PRED2(nearlyEqual, methane->getHeatCapacity(100), expected) << "100 K as 180 R";
    EXPECT_EQ(methane->getHeatCapacity(120), 0);  // 216 R lies above 190.56
}

// Water vapour, DIPPR 100 (ChemSep), 50 ... 1000 K.
TEST_F(HeatCapacity, IdealGasPolynomialIsContinuedAlongItsTangent) {
    const double* p = kWaterIdealGasHeatCapacity.values.data();
    ComponentRows rows(3, L"Water");
    rows.text(kPhase, L"Vapor").correlation(kWaterIdealGasHeatCapacity);
    auto water = db_.load(rows);
    const auto cp = [&](double t) { return polynomial(t, p[0], p[1], p[2], p[3], p[4]); };
    const auto slope = [&](double t) { return polynomialSlope(t, p[1], p[2], p[3], p[4]); };
    EXPECT_PRED2(nearlyEqual, water->getHeatCapacity(500), cp(500)) << "500 K";
    // 1200 K is 200 K past the upper bound of 1000, and 40 K is 10 K short of the lower bound of
    // 50. Both follow the same tangent rule as the liquid polynomial.
    EXPECT_PRED2(nearlyEqual, water->getHeatCapacity(1200), cp(1000) + slope(1000) * 200)
        << "1200 K";
    EXPECT_PRED2(nearlyEqual, water->getHeatCapacity(40), cp(50) + slope(50) * -10) << "40 K";
    EXPECT_NEAR(water->getHeatCapacity(500), 35.2e3, 0.1e3);
}

TEST_F(HeatCapacity, IdealGasDefaultsToDippr107AtAnyTemperature) {
    // Nitrogen, DIPPR 107 (Perry's), 50 ... 1500 K; no selector stored.
    const double* p = kNitrogenIdealGasHeatCapacity.values.data();
    const double a = p[0], b = p[1], c = p[2], d = p[3], e = p[4];
    // Both hyperbolic terms use a ratio to t, so the form has no value at t = 0, nor where C or E
    // is 0, since x / sinh(x) is then 0 / 0.
    const auto cp = [&](double t) {
        const double x = c / t, y = e / t;
        return a + b * std::pow(x / std::sinh(x), 2) + d * std::pow(y / std::cosh(y), 2);
    };
    ComponentRows rows = nitrogen(4);
    rows.text(kPhase, L"GAS").correlation(kNitrogenIdealGasHeatCapacity);
    auto nitrogen = db_.load(rows);
    // 3000 K and 20 K lie outside 50 ... 1500 K, yet the plain equation is expected there too:
    // this form is not continued along a tangent.
    for (double t : {300.0, 3000.0, 20.0})
        EXPECT_PRED2(nearlyEqual, nitrogen->getHeatCapacity(t), cp(t)) << std::to_string(t);
    EXPECT_NEAR(nitrogen->getHeatCapacity(300), 29.1e3, 0.05e3);

    // Overwrites element 2 of the stored set, the C of the equation, and reloads. A value that is
    // not finite must come out as the default, not as NaN.
    rows.constant(kIdealGasHeatCapacityParameters + 2, 0);  // C = 0: the form has no value
    EXPECT_EQ(db_.load(rows)->getHeatCapacity(300), kDefault);
}

TEST_F(HeatCapacity, IdealGasFifthDegreePolynomialAndItsLowTemperatureForm) {
    const double q[] = {30000, 5, 0.01, -1e-5, 2e-9, -1e-13};
    const auto cp = [&](double t) {
        return q[0] + q[1] * t + q[2] * t * t + q[3] * std::pow(t, 3) + q[4] * std::pow(t, 4) +
               q[5] * std::pow(t, 5);
    };
    const auto slope = [&](double t) {
        return q[1] + 2 * q[2] * t + 3 * q[3] * t * t + 4 * q[4] * std::pow(t, 3) +
               5 * q[5] * std::pow(t, 4);
    };
    ComponentRows rows(5, L"Gas");
    // Elements 0 to 5 are the coefficients, 6 and 7 the bounds, and 8 to 10 the constant, factor
    // and exponent of the low-temperature form.
    rows.text(kPhase, L"VAPOR")
        .parameterSet(kIdealGasPolynomialParameters,
                      {q[0], q[1], q[2], q[3], q[4], q[5], 100, 500, 20000, 10, 1.5},
                      kIdealGasPolynomialUnits, {L"J/kmole-K", L"K"});
    auto gas = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, gas->getHeatCapacity(300), cp(300)) << "inside";
    EXPECT_PRED2(nearlyEqual, gas->getHeatCapacity(600), cp(500) + slope(500) * 100) << "above";
    // Below the lower bound of 100 K the low-temperature form replaces the tangent: 20000 + 10 *
    // 50^1.5 is about 23535.5. Above the upper bound the tangent still applies.
    EXPECT_PRED2(nearlyEqual, gas->getHeatCapacity(50), 20000 + 10 * std::pow(50, 1.5))
        << "low-temperature form";

    // Only the low-temperature terms.
    ComponentRows lowOnly(6, L"Gas");
    // Starting at offset 6, the values are the lower bound 200, no upper bound, then constant 300,
    // factor 0 and exponent 1. The form gives 300 below 200 K; at 250 K there is no polynomial to
    // take over.
    lowOnly.text(kPhase, L"VAPOR")
        .parameterSet(kIdealGasPolynomialParameters + 6, {200, kNotSet, 300, 0, 1},
                      kIdealGasPolynomialUnits, {L"J/kmole-K", L"K"});
    auto low = db_.load(lowOnly);
    EXPECT_EQ(low->getHeatCapacity(150), 300);
    EXPECT_EQ(low->getHeatCapacity(250), kDefault);
}

TEST_F(HeatCapacity, IdealGasPolynomialBoundsAndTheLowTemperatureFormsConditions) {
    // Polynomial 30000 + 10 t on 100 ... 500 K; low-temperature form 20000 + 10 t^1.5.
    const auto poly = [](double t) { return 30000 + 10 * t; };
    const auto low = [](double t) { return 20000 + 10 * std::pow(t, 1.5); };
    const double none = kNotSet;
    // The bounds belong to the polynomial, and the low-temperature form starts strictly below the
    // lower one. Without that form a temperature below the range gets the default, not a tangent.
    // The form also needs its constant and exponent: at 0.5 K a vanishing power would otherwise
    // leave 20000, which looks like a real value. A list shorter than 11 elements leaves the
    // remaining rows out.
    const struct {
        const char* what;
        std::vector<double> set;  // elements 0 ... 10 (kNotSet: no row)
        double T, expected;
    } cases[] = {
        {"at the lower bound", {30000, 10, 0, 0, 0, 0, 100, 500, 20000, 10, 1.5}, 100, poly(100)},
        {"at the upper bound", {30000, 10, 0, 0, 0, 0, 100, 500, 20000, 10, 1.5}, 500, poly(500)},
        {"below, low form", {30000, 10, 0, 0, 0, 0, 100, 500, 20000, 10, 1.5}, 99, low(99)},
        {"below, no low form", {30000, 10, 0, 0, 0, 0, 100, 500}, 99, kDefault},
        {"low form only, at its bound",
         {none, 0, 0, 0, 0, 0, 100, 500, 20000, 10, 1.5},
         100,
         kDefault},
        {"low form only, below", {none, 0, 0, 0, 0, 0, 100, 500, 20000, 10, 1.5}, 50, low(50)},
        // Below 1 K a missing exponent would read as a vanishing power of T.
        {"low form without its exponent",
         {none, 0, 0, 0, 0, 0, 100, 500, 20000, 10},
         0.5,
         kDefault},
        {"low form without its constant",
         {none, 0, 0, 0, 0, 0, 100, 500, none, 10, 1.5},
         50,
         kDefault},
    };
    for (const auto& c : cases) {
        ComponentRows rows(16, L"Gas");
        rows.text(kPhase, L"VAPOR")
            .parameterSet(kIdealGasPolynomialParameters, c.set, kIdealGasPolynomialUnits,
                          {L"J/kmole-K", L"K"});
        EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatCapacity(c.T), c.expected) << c.what;
    }
}

TEST_F(HeatCapacity, IdealGasSetIsPreferredToThePolynomial) {
    // Both sets could answer at 300 K, and their constants differ so that the result names the one
    // used: 40000 for the ideal-gas set, 50000 for the polynomial.
    ComponentRows rows(7, L"Gas");
    rows.text(kPhase, L"VAPOR")
        .parameterSet(kIdealGasHeatCapacityParameters, {40000, 0, 0, 0, 0, 0, 1000},
                      kIdealGasHeatCapacityUnits, {L"J/kmole-K", L"K"})
        .selector(kIdealGasEquation, 100)
        .parameterSet(kIdealGasPolynomialParameters, {50000}, kIdealGasPolynomialUnits,
                      {L"J/kmole-K", L"K"});
    EXPECT_EQ(db_.load(rows)->getHeatCapacity(300), 40000);
}

TEST_F(HeatCapacity, SolidPolynomialAndItsTangents) {
    const double p[] = {20000, 30, -0.01, -1e5, 2e6, 100};
    const auto cp = [&](double t) {
        return p[0] + p[1] * t + p[2] * t * t + p[3] / t + p[4] / (t * t) + p[5] / std::sqrt(t);
    };
    // Term by term derivative of cp. The last term comes from t^-0.5, whose derivative is -0.5 *
    // t^-1.5, written here as t * sqrt(t).
    const auto slope = [&](double t) {
        return p[1] + 2 * p[2] * t - p[3] / (t * t) - 2 * p[4] / (t * t * t) -
               0.5 * p[5] / (t * std::sqrt(t));
    };
    ComponentRows rows(8, L"Solid");
    rows.text(kPhase, L"Solid")
        .parameterSet(kSolidPolynomialParameters, {p[0], p[1], p[2], p[3], p[4], p[5], 100, 400},
                      kSolidPolynomialUnits, {L"J/kmole-K", L"K"});
    auto solid = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, solid->getHeatCapacity(250), cp(250)) << "inside";
    EXPECT_PRED2(nearlyEqual, solid->getHeatCapacity(50), cp(100) + slope(100) * -50) << "below";
    EXPECT_PRED2(nearlyEqual, solid->getHeatCapacity(500), cp(400) + slope(400) * 100) << "above";
    // The terms in 1/t, 1/t² and 1/sqrt(t) have no value at 0 K. The default is expected even
    // though 0 lies below the range, where 50 K is still answered by the tangent at 100 K.
    EXPECT_EQ(solid->getHeatCapacity(0), kDefault);
    // The cell phases take the solid branch.
    solid->setPHASE(CELL1);
    EXPECT_PRED2(nearlyEqual, solid->getHeatCapacity(250), cp(250)) << "CELL1";

    // A lower bound of 0 cannot be continued from, nor an upper bound of 0; the inorganic
    // ranges are not asked then, even one that holds T.
    rows.constant(kSolidPolynomialParameters + 6, 0);
    EXPECT_EQ(db_.load(rows)->getHeatCapacity(-10), kDefault);
    // The polynomial now covers 0 ... 50 C, while the inorganic range covers 200 ... 300 K and
    // would give 40000 at 263.15 K. Getting the default there shows that the polynomial set, once
    // present, keeps the inorganic range from being used.
    rows.parameterSet(kSolidPolynomialParameters, {p[0], p[1], p[2], p[3], p[4], p[5], 0, 50},
                      kSolidPolynomialUnits, {L"J/kmole-K", L"C"})
        .parameterSet(solidInorganic(0), {200, 300, 0, 0, -40000}, solidInorganic(0) + 10,
                      {L"K", L"J/kmole", L"J/kmole-K", L"J/kmole-K"});
    auto celsius = db_.load(rows);
    EXPECT_EQ(celsius->getHeatCapacity(263.15), kDefault);  // -10 C, below a lower bound of 0
    EXPECT_PRED2(nearlyEqual, celsius->getHeatCapacity(298.15), cp(25)) << "25 C";
    celsius->setPHASE(CELL2);
    // 333.15 K is 60 C, 10 degrees past the upper bound of 50. A lower bound of 0 does not prevent
    // the tangent at the upper end.
    EXPECT_PRED2(nearlyEqual, celsius->getHeatCapacity(333.15), cp(50) + slope(50) * 10)
        << "CELL2, 60 C";
}

// NaCl, NIST Shomate coefficients for the solid, 298 ... 1073.8 K (J/mol-K, t = T/1000),
// stored as the Gibbs-energy coefficients of an inorganic range.
constexpr double kNaClShomate[] = {50.72389, 6.672267, -2.517167, 10.15934, -0.200675};

// The coefficients are per mole and take T in thousands of kelvin; the final factor 1000 gives
// J/kmole-K.
double naclShomate(double T) {
    const double t = T / 1000;
    const double* s = kNaClShomate;
    return (s[0] + s[1] * t + s[2] * t * t + s[3] * t * t * t + s[4] / (t * t)) * 1000;
}

// Turns the Shomate terms into Gibbs-energy coefficients by undoing cp = -T * d²G/dT². With c4 on
// T ln T, c5 on T², c6 on T³, c7 on T⁴ and c8 on 1/T, this gives cp = -c4 - 2 c5 T - 6 c6 T² - 12
// c7 T³ - 2 c8 / T². Hence the divisors 2, 6, 12 and 2, with powers of 1000 because T is in kelvin
// here. Elements 2 and 3 can stay 0, since terms constant or linear in T vanish in the second
// derivative.
std::vector<double> naclRange(double lower, double upper) {
    const double* s = kNaClShomate;
    return {lower, upper, 0, 0, -s[0], -s[1] / 2000, -s[2] / 6e6, -s[3] / 12e9, -s[4] * 1e6 / 2, 0};
}

// The first unit applies to the temperature and bounds, the fourth to the heat capacity.
// kJ/kmole-K equals J/mol-K in number, so the Shomate coefficients need no extra factor: a leading
// coefficient of -77.8 comes back as 77800 J/kmole-K.
const std::vector<std::wstring> kInorganicUnits = {L"K", L"J/kmole", L"J/kmole-K", L"KJ/kmole-K"};

TEST_F(HeatCapacity, InorganicRangesApplyStrictlyInsideTheirBounds) {
    ComponentRows rows(9, L"Sodium chloride");
    rows.constant(kMolecularWeight, 58.443)
        .text(kPhase, L"SOLID")
        .parameterSet(solidInorganic(0), naclRange(298, 1073.8), solidInorganic(0) + 10,
                      kInorganicUnits);
    auto salt = db_.load(rows);
    for (double t : {298.15, 500.0, 1000.0})
        EXPECT_PRED2(nearlyEqual, salt->getHeatCapacity(t), naclShomate(t)) << std::to_string(t);
    EXPECT_NEAR(salt->getHeatCapacity(298.15), 50.50e3, 0.05e3);
    // A temperature equal to a bound is outside the range, and nothing is continued past the
    // bounds: 1100 K gets the default, where a polynomial set would follow its tangent.
    EXPECT_EQ(salt->getHeatCapacity(298), kDefault);
    EXPECT_EQ(salt->getHeatCapacity(1073.8), kDefault);
    EXPECT_EQ(salt->getHeatCapacity(1100), kDefault);

    // The range's bounds and coefficients are in its own temperature unit.
    ComponentRows celsius(17, L"Sodium chloride");
    celsius.constant(kMolecularWeight, 58.443)
        .text(kPhase, L"SOLID")
        .parameterSet(solidInorganic(0), {0, 100, 0, 0, -50, -0.01, 0, 0, 0, 0},
                      solidInorganic(0) + 10, {L"C", L"J/kmole", L"J/kmole-K", L"KJ/kg-K"});
    auto c = db_.load(celsius);
    // 323.15 K is 50 C, so the range gives 50 + 2 * 0.01 * 50 = 51 kJ/kg-K, which is then made
    // molar. Evaluated in kelvin, the second term would be several times larger.
    EXPECT_PRED2(nearlyEqual, c->getHeatCapacity(323.15), (50 + 2 * 0.01 * 50) * 1000 * 58.443)
        << "50 C, per kg";
    EXPECT_EQ(c->getHeatCapacity(273.15), kDefault);  // 0 C: on the bound, and no value at 0

    // The first range that holds T answers; a later one takes over at the shared bound.
    rows.parameterSet(solidInorganic(3), {1073.8, 2000, 0, 0, -77.8}, solidInorganic(3) + 10,
                      kInorganicUnits);
    auto twoRanges = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, twoRanges->getHeatCapacity(1000), naclShomate(1000)) << "first range";
    EXPECT_PRED2(nearlyEqual, twoRanges->getHeatCapacity(1100), 77800) << "second range";
}

TEST_F(HeatCapacity, InorganicRangesAreTriedInTheirOrder) {
    // Overlapping ranges: the lowest-numbered range that holds T answers.
    const std::vector<std::wstring> units = {L"K", L"J/kmole", L"J/kmole-K", L"J/kmole-K"};
    // The number of ranges differs by family: 2 for the liquid, 3 for the ideal gas and 7 for the
    // solid. The function pointer lets one loop cover the three families.
    const struct {
        const char* what;
        const wchar_t* phase;
        long (*range)(int);
        int sets;
    } families[] = {
        {"liquid", L"Liquid2", liquidInorganic, 2},
        {"ideal gas", L"Vapor", idealGasInorganic, 3},
        {"solid", L"Solid", solidInorganic, 7},
    };
    for (const auto& f : families) {
        ComponentRows rows(18, L"Salt");
        // The ranges are entered from the highest number down, so the expected order cannot come
        // from the order in which the rows were added.
        rows.text(kPhase, f.phase);
        // Range s holds 100 ... 1000 + 100 s and gives 1000 (s + 1).
        for (int s = f.sets - 1; s >= 0; --s)
            rows.parameterSet(f.range(s), {100, 1000 + 100.0 * s, 0, 0, -1000.0 * (s + 1)},
                              f.range(s) + 10, units);
        auto salt = db_.load(rows);
        for (int s = 0; s < f.sets; ++s) {
            // For s = 1, T is 1050: range 0 ends at 1000 and range 1 at 1100, so range 1 answers
            // with 2000.
            const double T = 950 + 100 * s;  // inside range s and the ones after it only
            EXPECT_EQ(salt->getHeatCapacity(T), 1000.0 * (s + 1)) << f.what << " range " << s;
        }
        // One step further lies above the last range: with two liquid ranges T is 1150, past the
        // end of range 1 at 1100.
        EXPECT_EQ(salt->getHeatCapacity(950 + 100 * f.sets), kDefault) << f.what;
    }
}

TEST_F(HeatCapacity, LiquidAndVapourFallBackToTheirInorganicRanges) {
    ComponentRows liquid(10, L"Molten salt");
    // No phase is stored, and the component still answers from its liquid range. Range 0 is
    // absent, so the value comes from range 1.
    liquid.parameterSet(liquidInorganic(1), {1073.8, 2500, 0, 0, -77.8}, liquidInorganic(1) + 10,
                        kInorganicUnits);
    auto melt = db_.load(liquid);
    EXPECT_EQ(melt->getHeatCapacity(1200), 77800);
    EXPECT_EQ(melt->getHeatCapacity(1000), kDefault);

    ComponentRows vapour(11, L"Salt vapour");
    vapour.text(kPhase, L"VAPOR")
        .parameterSet(idealGasInorganic(2), {300, 3000, 0, 0, -37, -0.0005},
                      idealGasInorganic(2) + 10, {L"K", L"J/kmole", L"J/kmole-K", L"J/kmole-K"});
    // The T² coefficient counts twice in the heat capacity: 37 + 2 * 0.0005 * 1000 = 38 J/kmole-K.
    // The coefficients after it have no rows and add nothing.
    EXPECT_PRED2(nearlyEqual, db_.load(vapour)->getHeatCapacity(1000), 37 + 2 * 0.0005 * 1000)
        << "vapour range 2";
}

TEST_F(HeatCapacity, FixedValueOverridesEveryPhase) {
    ComponentRows rows = liquidEthanol();
    rows.constant(kFixedHeatCapacity, 2.4, L"KJ/kg-K");
    auto ethanol = db_.load(rows);
    const double fixed = 2.4 * 1000 * kEthanolMolecularWeight;
    for (PHASE ph : {LIQUID1, VAPOR, SOLID, CELL2}) {
        // The phase is changed on the same component, so the fixed value must hold for liquid,
        // vapour, solid and cell phases without a reload.
        ethanol->setPHASE(ph);
        EXPECT_PRED2(nearlyEqual, ethanol->getHeatCapacity(350), fixed)
            << "phase " + std::to_string(ph);
    }

    // A fixed value of 0 or below is no fixed value.
    for (double value : {0.0, -2.4}) {
        // The constant is replaced in the same rows and loaded into a new component; the liquid
        // polynomial then answers as if no fixed value were stored.
        rows.constant(kFixedHeatCapacity, value, L"J/kmole-K");
        EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatCapacity(350),
                     polynomial(350, kEthanolCp[0], kEthanolCp[1], kEthanolCp[2], kEthanolCp[3],
                                kEthanolCp[4]))
            << "fixed " + std::to_string(value);
    }
}

TEST_F(HeatCapacity, CacheSeededAtLoadAnswersOnlyWithAValue) {
    // A fresh component remembers the ambient temperature in LIQUID1 but no value for it: the
    // first call at the ambient temperature is computed. A stored fixed value of 0 or below is
    // no value for the cache either.
    const double ambient = CAmbientConditions::Instance()->getTemperature();
    // This is the plain polynomial without a tangent, so the test relies on the ambient
    // temperature lying within the ethanol range of 159 ... 390 K.
    const double expected = polynomial(ambient, kEthanolCp[0], kEthanolCp[1], kEthanolCp[2],
                                       kEthanolCp[3], kEthanolCp[4]);
    ComponentRows rows = liquidEthanol();
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatCapacity(ambient), expected)
        << "no fixed value";
    // Each pass loads a new component, so the ambient temperature is again asked for the first
    // time and a seeded 0 or negative value would show up in the result.
    for (double value : {0.0, -2.4}) {
        rows.constant(kFixedHeatCapacity, value, L"J/kmole-K");
        EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatCapacity(ambient), expected)
            << "fixed " + std::to_string(value);
    }
}

TEST_F(HeatCapacity, RepeatedCallIsAnsweredFromTheCache) {
    // An unknown temperature unit shows a message at each evaluation, so a call answered
    // from the cache is one that shows none.
    ComponentRows rows = liquidEthanol();
    rows.unit(kLiquidHeatCapacityUnits + 1, L"kelvinish");
    auto ethanol = db_.load(rows);
    // Created after the load, so the counts below start from the first evaluation.
    qxm::RecordingMessageHandler messages;

    const double first = ethanol->getHeatCapacity(310);
    // ASSERT rather than EXPECT, because the next check reads texts()[0], which must exist.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              L"Could not convert internal units to user units.  Unit String = \"kelvinish\"");
    EXPECT_EQ(ethanol->getHeatCapacity(310), first);
    EXPECT_EQ(messages.texts().size(), 1u);

    ethanol->getHeatCapacity(320);  // another temperature
    EXPECT_EQ(messages.texts().size(), 2u);
    // LIQUID2 uses the same liquid set, so the same temperature evaluated again adds a third
    // message. The remembered value therefore depends on the phase as well as the temperature.
    ethanol->setPHASE(LIQUID2);  // another phase
    ethanol->getHeatCapacity(320);
    EXPECT_EQ(messages.texts().size(), 3u);
}

TEST_F(HeatCapacity, UnknownUnitsAreShownAndLeaveTheValueAsComputed) {
    ComponentRows rows = liquidEthanol();
    // This is the unit of the property, not of the temperature, so the message names the opposite
    // direction of conversion: from the set's units to the internal ones.
    rows.unit(kLiquidHeatCapacityUnits, L"BTU/firkin");
    auto ethanol = db_.load(rows);
    qxm::RecordingMessageHandler messages;
    EXPECT_PRED2(
        nearlyEqual, ethanol->getHeatCapacity(300),
        polynomial(300, kEthanolCp[0], kEthanolCp[1], kEthanolCp[2], kEthanolCp[3], kEthanolCp[4]))
        << "unconverted";
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              L"Could not convert user units to internal units.  Unit String = \"BTU/firkin\"");
}

TEST_F(HeatCapacity, TemperaturesWithoutAValueGiveTheDefault) {
    ComponentRows liquid = liquidEthanol();
    ComponentRows vapour(12, L"Nitrogen");
    vapour.text(kPhase, L"VAPOR").correlation(kNitrogenIdealGasHeatCapacity);
    ComponentRows solid(13, L"Solid");
    // The coefficient of 1/sqrt(t) is 1, so at 0 K this set divides by zero and has no finite
    // value.
    solid.text(kPhase, L"SOLID")
        .parameterSet(kSolidPolynomialParameters, {20000, 30, 0, 0, 0, 1, 100, 400},
                      kSolidPolynomialUnits, {L"J/kmole-K", L"K"});
    auto l = db_.load(liquid);
    auto v = db_.load(vapour);
    auto s = db_.load(solid);
    // NaN fails each ordered comparison with a bound, so range checks alone do not settle it; the
    // default must come back for the liquid, vapour and solid forms alike.
    EXPECT_EQ(l->getHeatCapacity(kNaN), kDefault);
    EXPECT_EQ(v->getHeatCapacity(kNaN), kDefault);
    EXPECT_EQ(s->getHeatCapacity(kNaN), kDefault);
    // 0 K and the not-set temperature (which reads as 0 in the set's unit) have no DIPPR 107
    // or solid-polynomial value.
    for (double t : {0.0, kNotSet}) {
        EXPECT_EQ(v->getHeatCapacity(t), kDefault) << t;
        EXPECT_EQ(s->getHeatCapacity(t), kDefault) << t;
    }
}

}  // namespace
