// Viscosity and thermal conductivity of pure components loaded from property rows, checked
// against values computed here from the equations (coefficients from ChemSep and, for the
// liquid conductivity of water, Perry's).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Closeness.h"
#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using qxm::kNotSet;

// Returned unchanged when a viscosity has no value: liquid temperature outside the range, unusable
// temperature, or a phase that is neither liquid nor vapour. The tests therefore compare it
// exactly, and it also feeds the expected Eucken estimate.
constexpr double kDefaultViscosity = 0.00092;
constexpr double kDefaultConductivity = 0.61;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equation selectors: a run from kEquationSelectors, not named one by one.
constexpr long kLiquidViscosityEquation = 510, kVapourViscosityEquation = 511;
constexpr long kLiquidConductivityEquation = 512, kVapourConductivityEquation = 513;

// Expects an absolute, positive t and five coefficients: exp(A + B/T + C ln T + D T^E). The
// Correlation overload below passes its whole value array, of which the first five entries are
// read here.
double dippr101(double t, const double* p) {
    return std::exp(p[0] + p[1] / t + p[2] * std::log(t) + p[3] * std::pow(t, p[4]));
}

double dippr102(double t, const double* p) {
    return p[0] * std::pow(t, p[1]) / (1 + p[2] / t + p[3] / (t * t));
}

double dippr101(double t, const Correlation& c) {
    return dippr101(t, c.values.data());
}
double dippr102(double t, const Correlation& c) {
    return dippr102(t, c.values.data());
}

// GoogleTest builds a new fixture for each test, so every test starts with its own database and
// component ids may repeat between tests.
class Transport : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

// Water (ChemSep) in a phase: liquid viscosity DIPPR 101 on 273.1 ... 647.13 K, vapour
// viscosity and vapour conductivity DIPPR 102.
ComponentRows waterIn(const std::wstring& phase) {
    // No liquid conductivity correlation is added here, so a liquid built from these rows falls
    // back to the Sato-Riedel estimate unless the test adds one.
    ComponentRows rows = water();
    rows.text(kPhase, phase)
        .correlation(kWaterLiquidViscosity)
        .correlation(kWaterVapourViscosity)
        .correlation(kWaterVapourConductivity);
    return rows;
}

// Both bounds belong to the range. Beyond them the liquid viscosity drops to the default, unlike
// the conductivities, which are continued along a tangent.
TEST_F(Transport, LiquidViscosityInsideItsRangeOnly) {
    auto liquid = db_.load(waterIn(L"Liquid1"));
    EXPECT_PRED2(nearlyEqual, liquid->getViscosity(298.15), dippr101(298.15, kWaterLiquidViscosity))
        << "25 C";
    // A literal value guards against a mistake shared by the equation above and the code under
    // test, which the comparison with dippr101 could not reveal.
    EXPECT_NEAR(liquid->getViscosity(298.15), 0.00089, 0.00001);
    EXPECT_PRED2(nearlyEqual, liquid->getViscosity(273.1), dippr101(273.1, kWaterLiquidViscosity))
        << "lower bound";
    EXPECT_PRED2(nearlyEqual, liquid->getViscosity(647.13), dippr101(647.13, kWaterLiquidViscosity))
        << "upper bound";
    EXPECT_EQ(liquid->getViscosity(270), kDefaultViscosity);
    EXPECT_EQ(liquid->getViscosity(650), kDefaultViscosity);
}

TEST_F(Transport, ZeroInTheSetsTemperatureUnitHasNoValue) {
    // 273.15 K is 0 C: both viscosities give the default and the vapour conductivity is
    // estimated instead, although 0 C lies inside every range.
    ComponentRows rows = water(6);
    // Each set holds five coefficients followed by its lower and upper bound, here -10 and 100 in
    // degrees Celsius. The vapour sets have just a constant term, so any temperature with a value
    // must return that constant.
    rows.text(kPhase, L"Liquid1")
        .parameterSet(kLiquidViscosityParameters, {1.8, -0.04, 0, 0, 0, -10, 100},
                      kLiquidViscosityUnits, {L"cp", L"C"})
        .parameterSet(kVaporViscosityParameters, {1e-5, 0, 0, 0, 0, -10, 100}, kVaporViscosityUnits,
                      {L"N-s/sqm", L"C"})
        .parameterSet(kVaporThermalConductivityParameters, {0.02, 0, 0, 0, 0, -10, 100},
                      kVaporThermalConductivityUnits, {L"watt/m-K", L"C"})
        .selector(kLiquidViscosityEquation, 100)
        .selector(kVapourViscosityEquation, 100)
        .selector(kVapourConductivityEquation, 100);
    auto water = db_.load(rows);
    EXPECT_EQ(water->getViscosity(273.15), kDefaultViscosity);
    // 283.15 K is 10 C, so the polynomial gives 1.8 - 0.4 = 1.4 cp, or 0.0014 in internal units.
    EXPECT_PRED2(nearlyEqual, water->getViscosity(283.15), (1.8 - 0.04 * 10) * 0.001)
        << "liquid, 10 C";
    // The phase is changed on the component already loaded, so the choice between the liquid and
    // vapour equations has to be made at the call and not at load.
    water->setPHASE(VAPOR);
    EXPECT_EQ(water->getViscosity(273.15), kDefaultViscosity);
    EXPECT_EQ(water->getViscosity(283.15), 1e-5);
    EXPECT_EQ(water->getThermalConductivity(283.15), 0.02);
    // Eucken with the default viscosity (0 C has none) and the default heat capacity.
    EXPECT_NEAR(water->getThermalConductivity(273.15),
                0.00092 * (1.15 * (75337.21 - 8314.4) + 16900) / kWaterMolecularWeight, 1e-15);
}

TEST_F(Transport, LiquidViscositySelectors) {
    ComponentRows rows = waterIn(L"Liquid1");
    // Five values replace the coefficients and leave the bounds from waterIn, 273.1 and 647.13, in
    // the two slots after them. 320 K is inside, so equation 115 is evaluated.
    rows.parameterSet(kLiquidViscosityParameters, {-10, 1500, 0.1, 1e-5, 2e5},
                      kLiquidViscosityUnits, {L"cp", L"K"})
        .selector(kLiquidViscosityEquation, 115);
    const double t = 320;
    EXPECT_PRED2(
        nearlyEqual, db_.load(rows)->getViscosity(t),
        std::exp(-10 + 1500 / t + 0.1 * std::log(t) + 1e-5 * t * t + 2e5 / (t * t)) * 0.001)
        << "115";

    rows.parameterSet(kLiquidViscosityParameters, {2, -0.01, 1e-5, 0, 0}, kLiquidViscosityUnits,
                      {L"cp", L"C"})
        .selector(kLiquidViscosityEquation, 100);
    // The bounds are in the set's temperature unit too: 46.85 C lies below 273.1 C.
    EXPECT_EQ(db_.load(rows)->getViscosity(320), kDefaultViscosity);
    // Writing from offset 5 replaces the two bounds and keeps the coefficients. 320 K is 46.85 C,
    // now inside 0 ... 100, and gives 2 - 0.4685 + 0.0219 = 1.5534 cp.
    rows.parameterSet(kLiquidViscosityParameters + 5, {0, 100});
    const double c = 320 - 273.15;
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getViscosity(320),
                 (2 - 0.01 * c + 1e-5 * c * c) * 0.001)
        << "100";
}

// The vapour viscosity is not cut off by a range: 200 K and 2000 K must follow the equation just
// as 500 K does.
TEST_F(Transport, VapourViscosityAtAnyTemperature) {
    auto vapour = db_.load(waterIn(L"Vapor"));
    for (double t : {500.0, 200.0, 2000.0})
        EXPECT_PRED2(nearlyEqual, vapour->getViscosity(t), dippr102(t, kWaterVapourViscosity))
            << std::to_string(t);
    EXPECT_NEAR(vapour->getViscosity(500), 1.74e-5, 0.01e-5);

    ComponentRows rows = waterIn(L"Vapor");
    // Switching the selector alone reads the DIPPR 102 coefficients as a polynomial. The result
    // has no physical meaning; it shows that the selector decides the form. The 64e6 below is 400
    // cubed.
    rows.selector(kVapourViscosityEquation, 100);
    const double* v = kWaterVapourViscosity.values.data();
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getViscosity(400),
                 v[0] + v[1] * 400 + v[2] * 400 * 400 + v[3] * 64e6)
        << "100";
}

TEST_F(Transport, VapourConductivityDippr102AndPolynomial) {
    auto vapour = db_.load(waterIn(L"Vapor"));
    for (double t : {400.0, 1500.0})
        EXPECT_PRED2(nearlyEqual, vapour->getThermalConductivity(t),
                     dippr102(t, kWaterVapourConductivity))
            << std::to_string(t);
    EXPECT_NEAR(vapour->getThermalConductivity(400), 0.0267, 0.0002);

    ComponentRows rows = waterIn(L"Vapor");
    // Inside 300 ... 800 K the polynomial applies directly: at 500 K it gives 0.01 + 0.025 +
    // 0.0025 = 0.0375.
    rows.parameterSet(kVaporThermalConductivityParameters, {0.01, 5e-5, 1e-8, 0, 0, 300, 800},
                      kVaporThermalConductivityUnits, {L"watt/m-K", L"K"})
        .selector(kVapourConductivityEquation, 100);
    auto poly = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, poly->getThermalConductivity(500), 0.01 + 5e-5 * 500 + 1e-8 * 250000)
        << "inside";
    // Above the range the line starts from the value at 800 K, 0.0564, with the slope there,
    // 6.6e-5, so 900 K gives 0.0630. The polynomial itself would give 0.0631, which is how the
    // test tells the two apart.
    const double at800 = 0.01 + 5e-5 * 800 + 1e-8 * 640000;
    EXPECT_PRED2(nearlyEqual, poly->getThermalConductivity(900), at800 + (5e-5 + 2e-8 * 800) * 100)
        << "above";
}

// Water liquid conductivity, DIPPR 100 (Perry's), 273.16 ... 633.15 K.
TEST_F(Transport, LiquidConductivityIsContinuedAlongItsTangent) {
    const double* k = kWaterLiquidConductivity.values.data();
    ComponentRows rows = waterIn(L"Liquid1");
    rows.correlation(kWaterLiquidConductivity);
    auto liquid = db_.load(rows);
    const auto kl = [&](double t) { return k[0] + k[1] * t + k[2] * t * t + k[3] * t * t * t; };
    // Derivative of kl. Outside the range the expected value is kl at the nearer bound plus this
    // slope times the distance from it, 6.85 K for 640 K.
    const auto slope = [&](double t) { return k[1] + 2 * k[2] * t + 3 * k[3] * t * t; };
    EXPECT_PRED2(nearlyEqual, liquid->getThermalConductivity(298.15), kl(298.15)) << "25 C";
    EXPECT_NEAR(liquid->getThermalConductivity(298.15), 0.607, 0.003);
    EXPECT_PRED2(nearlyEqual, liquid->getThermalConductivity(640),
                 kl(633.15) + slope(633.15) * (640 - 633.15))
        << "above";
    EXPECT_PRED2(nearlyEqual, liquid->getThermalConductivity(260),
                 kl(273.16) + slope(273.16) * (260 - 273.16))
        << "below";

    // DIPPR 101 with its own derivative outside the range.
    const double p[] = {-1, -50, 0.1, 1e-6, 2};
    rows.parameterSet(kLiquidThermalConductivityParameters,
                      {p[0], p[1], p[2], p[3], p[4], 250, 400})
        .selector(kLiquidConductivityEquation, 101);
    auto dippr = db_.load(rows);
    // Chain rule: the equation's value times the derivative of its exponent, -B/T² + C/T + D E
    // T^(E-1). Only the slope at the upper bound, 400 K, is needed, to go on by 50 K to 450 K.
    const auto slope101 = [&](double t) {
        return dippr101(t, p) * (-p[1] / (t * t) + p[2] / t + p[3] * p[4] * std::pow(t, p[4] - 1));
    };
    EXPECT_PRED2(nearlyEqual, dippr->getThermalConductivity(300), dippr101(300, p)) << "101 inside";
    EXPECT_PRED2(nearlyEqual, dippr->getThermalConductivity(450),
                 dippr101(400, p) + slope101(400) * 50)
        << "101 above";
}

TEST_F(Transport, SatoRiedelEstimateForLiquids) {
    // The estimate scales with the ratio of one term at t to the same term at the boiling point.
    // The term needs a reduced temperature of at most 1, since a negative base with the exponent
    // 2/3 gives NaN.
    const auto satoRiedel = [](double t, double mw, double tc, double tb) {
        const auto term = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
        return 1.1053152 / std::sqrt(mw) * term(t / tc) / term(tb / tc);
    };
    // No rows: molecular weight 18.02, Tc 647.1 K, Tb 373.15 K.
    auto water = db_.load(ComponentRows(2));
    // At the boiling point both terms are equal and cancel, leaving 1.1053152 / sqrt(18.02), about
    // 0.26.
    EXPECT_NEAR(water->getThermalConductivity(373.15), 1.1053152 / std::sqrt(18.02), 1e-15);
    EXPECT_PRED2(nearlyEqual, water->getThermalConductivity(300),
                 satoRiedel(300, 18.02, 647.1, 373.15))
        << "300 K";
    // Above the critical temperature the term has no real value, and the estimate must come back
    // as 0, not as NaN or the default conductivity.
    EXPECT_EQ(water->getThermalConductivity(650), 0);

    // At the critical temperature itself the liquid still has a value.
    EXPECT_PRED2(nearlyEqual, water->getThermalConductivity(647.1),
                 satoRiedel(647.1, 18.02, 647.1, 373.15))
        << "at Tc";
    // With t equal to Tc the upper term is 3 and not 0, so the estimate is about 0.055. This fails
    // if the cut-off ever includes Tc itself.
    EXPECT_GT(water->getThermalConductivity(647.1), 0);

    ComponentRows odd(3, L"Odd");
    // The boiling point lies above the critical temperature, so the lower term has no real value
    // (400 / 350 > 1). The result is 0 although 300 K is below Tc.
    odd.constant(kCriticalTemperature, 350, L"K").constant(kNormalBoilingPoint, 400, L"K");
    EXPECT_EQ(db_.load(odd)->getThermalConductivity(300), 0);
}

TEST_F(Transport, EuckenEstimateForVapours) {
    // Nothing stored but the phase: default viscosity and heat capacity.
    ComponentRows bare(4, L"Vapour");
    // The estimate is divided by the molecular weight, so it is stored explicitly. With both
    // defaults the expected value is 86.458 / 30, about 2.88.
    bare.constant(kMolecularWeight, 30).text(kPhase, L"VAPOR");
    EXPECT_NEAR(db_.load(bare)->getThermalConductivity(400),
                0.00092 * (1.15 * (75337.21 - 8314.4) + 16900) / 30, 1e-15);

    // Nitrogen: ChemSep vapour viscosity (DIPPR 102), Perry's ideal-gas heat capacity (DIPPR 107).
    const double* cp = kNitrogenIdealGasHeatCapacity.values.data();
    ComponentRows vapour = nitrogen(5);
    vapour.text(kPhase, L"VAPOR")
        .correlation(kNitrogenVapourViscosity)
        .correlation(kNitrogenIdealGasHeatCapacity);
    const double t = 300;
    // DIPPR 107 takes its third and fifth coefficients divided by T as the arguments of sinh and
    // cosh. The heat capacity then enters the estimate together with the stored viscosity
    // correlation, so both must be evaluated at the same t.
    const double x = cp[2] / t, y = cp[4] / t;
    const double heatCapacity =
        cp[0] + cp[1] * std::pow(x / std::sinh(x), 2) + cp[3] * std::pow(y / std::cosh(y), 2);
    EXPECT_PRED2(nearlyEqual, db_.load(vapour)->getThermalConductivity(t),
                 dippr102(t, kNitrogenVapourViscosity) * (1.15 * (heatCapacity - 8314.4) + 16900) /
                     kNitrogenMolecularWeight)
        << "nitrogen";
}

TEST_F(Transport, FixedValuesOtherPhasesAndBadTemperatures) {
    ComponentRows rows = waterIn(L"Liquid1");
    rows.constant(kFixedViscosity, 1.2, L"cp")
        .constant(kFixedThermalConductivity, 0.5, L"watt/m-K");
    auto fixed = db_.load(rows);
    // Fixed values take precedence over the temperature check, so even NaN returns them. 1.2 cp
    // becomes 0.0012.
    EXPECT_DOUBLE_EQ(fixed->getViscosity(kNaN), 0.0012);
    EXPECT_EQ(fixed->getThermalConductivity(kNaN), 0.5);

    // A fixed value of 0 or below is no fixed value.
    const auto term = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
    // Both values must be ignored: the viscosity returns to its correlation, and the conductivity
    // to the Sato-Riedel estimate with the critical and boiling temperatures used when no rows are
    // stored, 647.1 K and 373.15 K.
    for (double value : {0.0, -1.0}) {
        rows.constant(kFixedViscosity, value, L"cp")
            .constant(kFixedThermalConductivity, value, L"watt/m-K");
        auto unfixed = db_.load(rows);
        const std::string what = "fixed " + std::to_string(value);
        EXPECT_PRED2(nearlyEqual, unfixed->getViscosity(298.15),
                     dippr101(298.15, kWaterLiquidViscosity))
            << what + ", viscosity";
        EXPECT_PRED2(nearlyEqual, unfixed->getThermalConductivity(298.15),
                     1.1053152 / std::sqrt(kWaterMolecularWeight) * term(298.15 / 647.1) /
                         term(373.15 / 647.1))
            << what + ", conductivity";
    }

    // The rows still carry the water correlations, so the defaults show that a solid or cell phase
    // does not use them.
    auto solid = db_.load(waterIn(L"SOLID"));
    EXPECT_EQ(solid->getViscosity(300), kDefaultViscosity);
    EXPECT_EQ(solid->getThermalConductivity(300), kDefaultConductivity);
    for (PHASE ph : {CELL1, CELL2}) {
        solid->setPHASE(ph);
        EXPECT_EQ(solid->getViscosity(300), kDefaultViscosity) << ph;
        EXPECT_EQ(solid->getThermalConductivity(300), kDefaultConductivity) << ph;
    }

    auto liquid = db_.load(waterIn(L"Liquid1"));
    auto vapour = db_.load(waterIn(L"Vapor"));
    for (double t : {kNaN, 0.0, kNotSet}) {
        EXPECT_EQ(liquid->getViscosity(t), kDefaultViscosity) << t;
        EXPECT_EQ(vapour->getViscosity(t), kDefaultViscosity) << t;
    }
    // NaN gives the default conductivity, whereas a liquid above its critical temperature gives 0
    // from the estimate.
    EXPECT_EQ(liquid->getThermalConductivity(kNaN), kDefaultConductivity);
    EXPECT_EQ(vapour->getThermalConductivity(kNaN), kDefaultConductivity);
}

// A set's units are found when the component is loaded: a call converts as the unit names
// do, to the last bit, and a unit the table does not hold is shown at every call, not at load.
TEST_F(Transport, SetUnitsConvertAsTheirNamesAtEveryCall) {
    const double p[] = {-3.5, 420, 0, 0, 0};
    // Builds ethanol with the same coefficients under varying units and bounds. The bounds are
    // given in the temperature unit passed in, so they have to change with it.
    const auto liquidIn = [&](long id, std::wstring viscosityUnit, std::wstring temperatureUnit,
                              double lower, double upper) {
        ComponentRows rows = ethanol(id);
        rows.text(kPhase, L"Liquid1")
            .parameterSet(kLiquidViscosityParameters, {p[0], p[1], p[2], p[3], p[4], lower, upper},
                          kLiquidViscosityUnits, {viscosityUnit, temperatureUnit});
        return db_.load(rows);
    };
    const auto celsius = liquidIn(1, L"cp", L"C", -50, 150);
    for (double t : {280.0, 300.0, 373.15}) {
        // The expected value goes through the library's own conversion, since subtracting 273.15
        // here could differ in the last bit and the comparison below is exact.
        const double tu = InternalToUser(L"C", t, 1, 1);
        EXPECT_EQ(celsius->getViscosity(t), UserToInternal(L"cp", dippr101(tu, p), 1, 1)) << t;
    }

    // Must exist before the load, so that a message raised while loading would be recorded and the
    // check for none would fail.
    qxm::RecordingMessageHandler messages;
    const auto unknown = liquidIn(2, L"centipoise", L"K", 200, 400);
    EXPECT_TRUE(messages.empty());
    // With an unknown unit the equation's value is returned unconverted. The call is repeated on
    // purpose: two calls must leave exactly two messages, so the failure may not be remembered
    // after the first.
    EXPECT_EQ(unknown->getViscosity(300), dippr101(300, p));
    EXPECT_EQ(unknown->getViscosity(300), dippr101(300, p));
    EXPECT_EQ(
        messages.texts(),
        std::vector<std::wstring>(2,
                                  L"Could not convert user units to internal units.  Unit String = "
                                  L"\"centipoise\""));
}

}  // namespace
