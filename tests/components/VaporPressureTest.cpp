// Vapour pressure and heat of vaporisation of pure components loaded from property rows,
// checked against values computed here from the equations (coefficients from ChemSep and
// the classic Antoine constants of water).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Closeness.h"
#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using qxm::kNotSet;

constexpr double kDefaultHeatOfVaporization = 43871504.46;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equation selectors: a run from kEquationSelectors, not named one by one.
constexpr long kVaporPressureEquation = 504, kHeatOfVaporizationEquation = 505;

class VaporPressure : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

// Water, ChemSep DIPPR 101 vapour pressure ln P = A + B/T + C ln T + D T^E, 263.15 ... 647.29
// K, stored as the extended equation (p1 = B, p4 = C, p5 = D, p6 = E).
double waterExponent(double T) {
    const std::vector<double>& w = kWaterVaporPressure.values;
    return w[0] + w[1] / T + w[4] * std::log(T) + w[5] * std::pow(T, w[6]);
}

ComponentRows waterExtended(const std::wstring& temperatureUnit) {
    ComponentRows rows(1, L"Water");
    rows.correlation(kWaterVaporPressure).unit(kVaporPressureUnits + 1, temperatureUnit);
    return rows;
}

TEST_F(VaporPressure, ExtendedEquationIsEvaluatedInKelvin) {
    // The temperature unit "C" does not apply to the extended equation.
    auto water = db_.load(waterExtended(L"C"));
    EXPECT_PRED2(nearlyEqual, water->getVaporPressure(373.15), std::exp(waterExponent(373.15)))
        << "373.15 K";
    EXPECT_NEAR(water->getVaporPressure(373.15), 101325, 0.002 * 101325);

    // Below the range ln P goes on as a straight line in 1/T, with slope -T² d(ln P)/dT.
    const std::vector<double>& w = kWaterVaporPressure.values;
    const double w1 = w[1], w2 = w[4], w3 = w[5], w4 = w[6];
    const double tb = 263.15;
    const double slope = w1 - w2 * tb - w3 * w4 * std::pow(tb, w4 + 1);
    EXPECT_PRED2(nearlyEqual, water->getVaporPressure(250),
                 std::exp(waterExponent(tb) + slope * (1 / 250.0 - 1 / tb)))
        << "250 K";
}

// Ethanol, ChemSep Antoine equation ln P = A - B/(T + C), Pa and K, 308.5 ... 458.7 K.
const double kEthanolA = kEthanolVaporPressure.values[0];
const double kEthanolB = -kEthanolVaporPressure.values[1];
const double kEthanolC = kEthanolVaporPressure.values[2];

TEST_F(VaporPressure, PlainAntoineIsContinuedLinearlyInInverseTemperature) {
    ComponentRows rows(2, L"Ethanol");
    rows.correlation(kEthanolVaporPressure);
    auto ethanol = db_.load(rows);
    const auto lnP = [](double t) { return kEthanolA - kEthanolB / (t + kEthanolC); };
    EXPECT_PRED2(nearlyEqual, ethanol->getVaporPressure(351.8), std::exp(lnP(351.8)))
        << "normal boiling point";
    EXPECT_NEAR(ethanol->getVaporPressure(351.8), 101325, 0.02 * 101325);

    for (double tb : {458.7, 308.5}) {
        const double t = tb > 400 ? 500 : 280;
        const double slope = -kEthanolB * tb * tb / ((tb + kEthanolC) * (tb + kEthanolC));
        EXPECT_PRED2(nearlyEqual, ethanol->getVaporPressure(t),
                     std::exp(lnP(tb) + slope * (1 / t - 1 / tb)))
            << std::to_string(t);
    }

    // Bounds in the wrong order: below the lower bound p7 the line starts there, else at p8.
    rows.constant(kVaporPressureParameters + 7, 458.7)
        .constant(kVaporPressureParameters + 8, 308.5);
    const double tb = 458.7;
    const double slope = -kEthanolB * tb * tb / ((tb + kEthanolC) * (tb + kEthanolC));
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getVaporPressure(351.8),
                 std::exp(lnP(tb) + slope * (1 / 351.8 - 1 / tb)))
        << "swapped bounds";
}

TEST_F(VaporPressure, PlainEquationUsesItsTemperatureUnitAndExtendedOneKelvin) {
    // Water, Antoine constants for mm-Hg and degrees Celsius, in natural logarithms.
    const double ln10 = std::log(10.0);
    const double a = 8.07131 * ln10, b = -1730.63 * ln10, c = 233.426;
    ComponentRows rows(3, L"Water");
    rows.parameterSet(kVaporPressureParameters, {a, b, c, 0, 0, 0, 0, 1, 373}, kVaporPressureUnits,
                      {L"mm-Hg", L"C"});
    const double mmHg = 133.3223684;
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getVaporPressure(373.15),
                 std::exp(a + b / (100 + c)) * mmHg)
        << "plain";
    EXPECT_NEAR(db_.load(rows)->getVaporPressure(373.15), 101325, 0.001 * 101325);

    // p5 = 1, p6 = 0 adds 1 to ln P and makes the equation extended: T stays in kelvin,
    // where 373.15 lies above the range 1 ... 373.
    rows.constant(kVaporPressureParameters + 5, 1).constant(kVaporPressureParameters + 6, 0);
    const auto lnP = [&](double t) { return a + b / (t + c) + 1; };
    const double tb = 373;
    const double slope = b * tb * tb / ((tb + c) * (tb + c));  // the constant term has none
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getVaporPressure(373.15),
                 std::exp(lnP(tb) + slope * (1 / 373.15 - 1 / tb)) * mmHg)
        << "extended";
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getVaporPressure(300), std::exp(lnP(300)) * mmHg)
        << "extended inside";
}

TEST_F(VaporPressure, AnyNonZeroTermOfTheExtensionKeepsTheTemperatureInKelvin) {
    // Water's Antoine constants for degrees Celsius: evaluated in kelvin as soon as p4, p5 or
    // p6 is not 0, whatever the set's temperature unit says.
    const double ln10 = std::log(10.0);
    const double a = 8.07131 * ln10, b = -1730.63 * ln10, c = 233.426;
    const double mmHg = 133.3223684;
    const struct {
        const char* what;
        double p4, p5, p6;
        double t;  // the temperature the equation sees at 300 K
        double extra;
    } cases[] = {
        {"plain", 0, 0, 0, 300 - 273.15, 0},
        {"p4", 0.5, 0, 0, 300, 0.5 * std::log(300.0)},
        {"p5", 0, 1, 0, 300, 1},
        {"p6", 0, 0, 2, 300, 0},
    };
    for (const auto& k : cases) {
        ComponentRows rows(14, L"Water");
        rows.parameterSet(kVaporPressureParameters, {a, b, c, 0, k.p4, k.p5, k.p6, -100, 1000},
                          kVaporPressureUnits, {L"mm-Hg", L"C"});
        EXPECT_PRED2(nearlyEqual, db_.load(rows)->getVaporPressure(300),
                     std::exp(a + b / (k.t + c) + k.extra) * mmHg)
            << k.what;
    }
}

TEST_F(VaporPressure, ZeroInTheSetsTemperatureUnitGivesZero) {
    // 273.15 K is 0 C: no pressure, although 0 lies inside the range.
    ComponentRows rows(15, L"Water");
    rows.parameterSet(kVaporPressureParameters, {18.3, -3816.4, 227.0, 0, 0, 0, 0, -50, 150},
                      kVaporPressureUnits, {L"mm-Hg", L"C"});
    auto water = db_.load(rows);
    EXPECT_EQ(water->getVaporPressure(273.15), 0);
    EXPECT_GT(water->getVaporPressure(273.16), 0);
}

TEST_F(VaporPressure, ExponentIsLimitedInsideTheRangeOnly) {
    ComponentRows rows(4, L"Heavy");
    rows.parameterSet(kVaporPressureParameters, {90, 0.5, 0, 0.05, 0, 0, 0, 100, 300},
                      kVaporPressureUnits, {L"Pa", L"K"});
    auto heavy = db_.load(rows);
    EXPECT_EQ(heavy->getVaporPressure(250), std::exp(100.0));  // x = 102.5
    const double tb = 300;
    const double xb = 90 + 0.5 / tb + 0.05 * tb;
    const double slope = 0.5 * tb * tb / (tb * tb) - 0.05 * tb * tb;
    EXPECT_PRED2(nearlyEqual, heavy->getVaporPressure(320),
                 std::exp(xb + slope * (1 / 320.0 - 1 / tb)))
        << "above";
    EXPECT_GT(heavy->getVaporPressure(320), std::exp(100.0));

    // Both bounds belong to the range, where the limit holds: x is 102.5 at 250 K and 105 at
    // 300 K.
    rows.constant(kVaporPressureParameters + 7, 250);
    auto bounded = db_.load(rows);
    EXPECT_EQ(bounded->getVaporPressure(250), std::exp(100.0));
    EXPECT_EQ(bounded->getVaporPressure(300), std::exp(100.0));
    const double xl = 90 + 0.5 / 250 + 0.05 * 250;
    const double sl = 0.5 - 0.05 * 250 * 250;
    EXPECT_PRED2(nearlyEqual, bounded->getVaporPressure(240),
                 std::exp(xl + sl * (1 / 240.0 - 1 / 250.0)))
        << "below";
}

TEST_F(VaporPressure, PolynomialSelectorGivesThePressureItselfAndItsTangent) {
    ComponentRows rows(5, L"Poly");
    rows.parameterSet(kVaporPressureParameters, {1000, 10, 0.5, 0.001, 0, 0, 0, 300, 400},
                      kVaporPressureUnits, {L"kPa", L"K"})
        .selector(kVaporPressureEquation, 100);
    auto poly = db_.load(rows);
    const auto p = [](double t) { return 1000 + 10 * t + 0.5 * t * t + 0.001 * t * t * t; };
    const auto dp = [](double t) { return 10 + t + 0.003 * t * t; };
    EXPECT_PRED2(nearlyEqual, poly->getVaporPressure(350), p(350) * 1000) << "inside";
    EXPECT_PRED2(nearlyEqual, poly->getVaporPressure(250), (p(300) + dp(300) * -50) * 1000)
        << "below";
    EXPECT_PRED2(nearlyEqual, poly->getVaporPressure(450), (p(400) + dp(400) * 50) * 1000)
        << "above";
}

TEST_F(VaporPressure, FixedValueCellPhasesAndMissingData) {
    ComponentRows rows = waterExtended(L"K");
    auto water = db_.load(rows);
    water->setPHASE(CELL2);
    EXPECT_EQ(water->getVaporPressure(373.15), 0);

    rows.constant(kFixedVaporPressure, 2, L"bar");
    auto fixed = db_.load(rows);
    EXPECT_EQ(fixed->getVaporPressure(300), 2e5);
    fixed->setPHASE(CELL1);
    EXPECT_EQ(fixed->getVaporPressure(300), 2e5);

    ComponentRows onlyA(6, L"Half");
    onlyA.constant(kVaporPressureParameters, 20);
    EXPECT_EQ(db_.load(onlyA)->getVaporPressure(300), 0);
    ComponentRows onlyB(16, L"Half");
    onlyB.constant(kVaporPressureParameters + 1, -3000);
    EXPECT_EQ(db_.load(onlyB)->getVaporPressure(300), 0);
    EXPECT_EQ(db_.load(ComponentRows(7, L"Nothing"))->getVaporPressure(300), 0);
}

TEST_F(VaporPressure, TemperaturesWithoutAValueGiveZero) {
    auto extended = db_.load(waterExtended(L"K"));
    ComponentRows plainRows(8, L"Ethanol");
    plainRows.correlation(kEthanolVaporPressure);
    auto plain = db_.load(plainRows);
    for (double t : {0.0, kNaN}) {
        EXPECT_EQ(extended->getVaporPressure(t), 0) << t;
        EXPECT_EQ(plain->getVaporPressure(t), 0) << t;
    }
    EXPECT_EQ(plain->getVaporPressure(kNotSet), 0);  // reads as 0 K in the set's unit
}

// Water, ChemSep DIPPR 106 heat of vaporisation, Tc 647.14 K.
const double* const kWater106 = kWaterHeatOfVaporization.values.data();

double water106(double T) {
    const double* p = kWater106;
    const double tr = T / kWaterCriticalTemperature;
    return p[0] * std::pow(1 - tr, p[1] + p[2] * tr + p[3] * tr * tr + p[4] * tr * tr * tr);
}

ComponentRows water106Rows() {
    ComponentRows rows(10, L"Water");
    rows.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
        .correlation(kWaterHeatOfVaporization);
    return rows;
}

TEST_F(VaporPressure, HeatOfVaporizationDippr106) {
    auto water = db_.load(water106Rows());
    for (double t : {373.15, 200.0, 640.0})
        EXPECT_PRED2(nearlyEqual, water->getHeatOfVaporization(t), water106(t))
            << std::to_string(t);
    EXPECT_NEAR(water->getHeatOfVaporization(373.15), 40.66e6, 0.15e6);
    EXPECT_EQ(water->getHeatOfVaporization(650), 0);

    // Per-mass units stay per mass: only the factor applies.
    ComponentRows perMass = water106Rows();
    perMass.unit(kHeatOfVaporizationUnits, L"KJ/kg");
    EXPECT_PRED2(nearlyEqual, db_.load(perMass)->getHeatOfVaporization(373.15),
                 water106(373.15) * 1000)
        << "KJ/kg";
}

TEST_F(VaporPressure, HeatOfVaporizationPolynomialHasNoRange) {
    ComponentRows rows(11, L"Poly");
    rows.constant(kCriticalTemperature, 400, L"K")
        .parameterSet(kHeatOfVaporizationParameters, {5e7, -1e4, 2, 0, 0, 300, 350},
                      kHeatOfVaporizationUnits, {L"J/kmole", L"K"})
        .selector(kHeatOfVaporizationEquation, 100);
    EXPECT_EQ(db_.load(rows)->getHeatOfVaporization(500), 5e7 - 1e4 * 500 + 2 * 500 * 500);

    // Nor does it need a usable critical temperature; per-mass units stay per mass.
    rows.constant(kCriticalTemperature, 3000, L"K").unit(kHeatOfVaporizationUnits, L"J/kg");
    EXPECT_EQ(db_.load(rows)->getHeatOfVaporization(500), 5e7 - 1e4 * 500 + 2 * 500 * 500);
}

TEST_F(VaporPressure, ReducedTemperatureIsTakenInTheSetsTemperatureUnit) {
    // Both the temperature and the critical temperature are expressed in the set's unit before
    // they are divided.
    const double* p = kWater106;
    const double tr = (373.15 - 273.15) / (kWaterCriticalTemperature - 273.15);
    ComponentRows rows = water106Rows();
    rows.unit(kHeatOfVaporizationUnits + 1, L"C");
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatOfVaporization(373.15),
                 p[0] * std::pow(1 - tr, p[1] + p[2] * tr + p[3] * tr * tr + p[4] * tr * tr * tr))
        << "106 in C";

    ComponentRows watson(17, L"Water");
    watson.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
        .parameterSet(kWatsonParameters, {40.656e6, 100}, kWatsonUnits, {L"J/kmole", L"C"});
    const double trw = (300 - 273.15) / (kWaterCriticalTemperature - 273.15);
    EXPECT_PRED2(
        nearlyEqual, db_.load(watson)->getHeatOfVaporization(300),
        40.656e6 * std::pow((1 - trw) / (1 - 100 / (kWaterCriticalTemperature - 273.15)), 0.38))
        << "Watson in C";
}

TEST_F(VaporPressure, WatsonEquation) {
    // Water: 40.656e6 J/kmol at 373.15 K; the exponent 0.38 is the default of p2.
    ComponentRows rows(12, L"Water");
    rows.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
        .parameterSet(kWatsonParameters, {40.656e6, 373.15}, kWatsonUnits, {L"J/kmole", L"K"});
    auto water = db_.load(rows);
    EXPECT_EQ(water->getHeatOfVaporization(373.15), 40.656e6);
    const double tr = 300 / kWaterCriticalTemperature;
    EXPECT_PRED2(nearlyEqual, water->getHeatOfVaporization(300),
                 40.656e6 * std::pow((1 - tr) / (1 - 373.15 / kWaterCriticalTemperature), 0.38))
        << "300 K";
    EXPECT_EQ(water->getHeatOfVaporization(700), 0);

    // The reference temperature is needed; per-mass units stay per mass.
    ComponentRows noReference(18, L"Water");
    noReference.constant(kCriticalTemperature, kWaterCriticalTemperature, L"K")
        .parameterSet(kWatsonParameters, {40.656e6}, kWatsonUnits, {L"J/kmole", L"K"});
    auto unreferenced = db_.load(noReference);
    for (double t : {373.15, kWaterCriticalTemperature})
        EXPECT_EQ(unreferenced->getHeatOfVaporization(t), kDefaultHeatOfVaporization) << t;
    ComponentRows perMass = rows;
    perMass.parameterSet(kWatsonParameters, {2257}, kWatsonUnits, {L"KJ/kg", L"K"});
    EXPECT_EQ(db_.load(perMass)->getHeatOfVaporization(373.15), 2257e3);

    // With an exponent that varies with the reduced temperature.
    rows.constant(kWatsonParameters + 2, 0.3).constant(kWatsonParameters + 3, 0.2);
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatOfVaporization(300),
                 40.656e6 * std::pow((1 - tr) / (1 - 373.15 / kWaterCriticalTemperature),
                                     0.3 + 0.2 * (1 - tr)))
        << "variable exponent";
}

TEST_F(VaporPressure, CriticalTemperatureDecidesBetweenTheEquations) {
    ComponentRows both = water106Rows();
    both.parameterSet(kWatsonParameters, {40.656e6, 373.15}, kWatsonUnits, {L"J/kmole", L"K"});
    EXPECT_PRED2(nearlyEqual, db_.load(both)->getHeatOfVaporization(300), water106(300))
        << "106 first";

    // An unusable critical temperature disables both equations.
    for (double tc : {2000.0, 5.0, 3000.0}) {
        both.constant(kCriticalTemperature, tc, L"K");
        EXPECT_EQ(db_.load(both)->getHeatOfVaporization(300), kDefaultHeatOfVaporization) << tc;
    }
    EXPECT_EQ(db_.load(ComponentRows(13, L"Nothing"))->getHeatOfVaporization(300),
              kDefaultHeatOfVaporization);
}

TEST_F(VaporPressure, HeatOfVaporizationFixedValueAndBadTemperatures) {
    ComponentRows rows = water106Rows();
    auto water = db_.load(rows);
    EXPECT_EQ(water->getHeatOfVaporization(kNaN), kDefaultHeatOfVaporization);

    rows.constant(kMolecularWeight, 18.015).constant(kFixedHeatOfVaporization, 2257, L"KJ/kg");
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getHeatOfVaporization(kNaN), 2257e3 * 18.015)
        << "fixed, molar";
}

}  // namespace
