// Molar density of pure components loaded from property rows, checked against values
// computed here from the equations (coefficients from ChemSep and, for DIPPR 116, Perry's).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Closeness.h"
#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/PropertyIds.h"

namespace {

using namespace qxm::test;
using namespace qxm::property;
using qxm::kNotSet;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kGasConstant = 8314.4;

// Equation selectors: a run from kEquationSelectors, not named one by one.
constexpr long kLiquidDensityEquation = 503;

double dippr105(double t, double a, double b, double c, double d) {
    return a / std::pow(b, 1 + std::pow(1 - t / c, d));
}

double rackett(double t, double tc, double pc, double zra) {
    return 1 / (kGasConstant * tc / pc * std::pow(zra, 1 + std::pow(1 - t / tc, 2.0 / 7.0)));
}

class Density : public ::testing::Test {
protected:
    MaterialsDatabase db_;
};

// Ethanol, ChemSep DIPPR 105 in kmol/m3, 159 ... 515.65 K.
const double* const kEthanol105 = kEthanolLiquidDensity.values.data();

ComponentRows ethanolRows(const std::wstring& densityUnit = L"kmole/Cubic m") {
    ComponentRows rows = ethanol();
    rows.correlation(kEthanolLiquidDensity).unit(kLiquidDensityUnits, densityUnit);
    return rows;
}

TEST_F(Density, Dippr105ForEthanolAndNitrogen) {
    const double* e = kEthanol105;
    auto ethanol = db_.load(ethanolRows());
    // The fitted range is not applied: 100 K and 520 K are evaluated too.
    for (double t : {298.15, 100.0, 515.0})
        EXPECT_PRED2(nearlyEqual, ethanol->getDensity(t, 101325),
                     dippr105(t, e[0], e[1], e[2], e[3]))
            << std::to_string(t);
    EXPECT_NEAR(ethanol->getDensity(298.15, 101325) * kEthanolMolecularWeight, 786.9, 2);
    // Above the critical temperature of the fit the reduced temperature is 1.
    EXPECT_PRED2(nearlyEqual, ethanol->getDensity(520, 101325), e[0] / e[1]) << "520 K";

    // Nitrogen at its normal boiling point, no selector stored (DIPPR 105 is the default).
    const double* n = kNitrogenLiquidDensity.values.data();
    EXPECT_PRED2(
        nearlyEqual,
        db_.load(nitrogen(2).correlation(kNitrogenLiquidDensity))->getDensity(77.35, 101325),
        dippr105(77.35, n[0], n[1], n[2], n[3]))
        << "nitrogen";
}

TEST_F(Density, Dippr105ReducedTemperatureOutsideZeroToOneIsOne) {
    // The same ethanol correlation with its temperatures in degrees Celsius (the critical
    // temperature of the fit 242.51 C): below 0 C the reduced temperature is negative.
    const double* e = kEthanol105;
    ComponentRows rows = ethanolRows();
    rows.constant(kLiquidDensityParameters + 2, 515.66 - 273.15)
        .unit(kLiquidDensityUnits + 1, L"C");
    auto ethanol = db_.load(rows);
    const struct {
        double T, expected;
    } cases[] = {
        {298.15, dippr105(25, e[0], e[1], 515.66 - 273.15, e[3])},
        {250, e[0] / e[1]},  // -23.15 C
        {520, e[0] / e[1]},  // above the critical temperature of the fit
    };
    for (const auto& c : cases)
        EXPECT_PRED2(nearlyEqual, ethanol->getDensity(c.T, 101325), c.expected)
            << std::to_string(c.T);
}

TEST_F(Density, MassDensityIsMadeMolar) {
    // The same correlation in kg/m3: the coefficient A times the molecular weight.
    const double* e = kEthanol105;
    ComponentRows rows = ethanolRows(L"kg/Cubic m");
    rows.constant(kLiquidDensityParameters, e[0] * kEthanolMolecularWeight);
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getDensity(298.15, 101325),
                 dippr105(298.15, e[0], e[1], e[2], e[3]))
        << "kg/Cubic m";
}

TEST_F(Density, Dippr105WithoutUsableCoefficientsGivesTheDefault) {
    const double fallback = 999.9298 / kEthanolMolecularWeight;
    for (long id : {kLiquidDensityParameters + 1, kLiquidDensityParameters + 2}) {
        ComponentRows rows = ethanolRows();
        rows.constant(id, 0);
        EXPECT_EQ(db_.load(rows)->getDensity(298.15, 101325), fallback) << id;
    }
    ComponentRows noCriticalTemperature = ethanolRows();
    noCriticalTemperature.nullRow(kLiquidDensityParameters + 2);
    EXPECT_EQ(db_.load(noCriticalTemperature)->getDensity(298.15, 101325), fallback);
}

TEST_F(Density, Dippr116AndPolynomialSelectors) {
    // Water, DIPPR 116 (Perry's) with the critical temperature of the component.
    const double a = 17.863, b = 58.606, c = -95.396, d = 213.89, e = -141.26, tc = 647.096;
    ComponentRows rows(3, L"Water");
    rows.constant(kMolecularWeight, 18.015)
        .constant(kCriticalTemperature, tc, L"K")
        .parameterSet(kLiquidDensityParameters, {a, b, c, d, e, 273.16, 647.096},
                      kLiquidDensityUnits, {L"kmole/Cubic m", L"K"})
        .selector(kLiquidDensityEquation, 116);
    const double tau = 1 - 298.15 / tc;
    const double expected = a + b * std::pow(tau, 0.35) + c * std::pow(tau, 2.0 / 3.0) + d * tau +
                            e * std::pow(tau, 4.0 / 3.0);
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getDensity(298.15, 101325), expected) << "116";
    EXPECT_NEAR(expected, 55.3, 0.1);
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getDensity(tc, 101325), a) << "116 at Tc";
    // The critical temperature enters as it is kept, in kelvin, beside the temperature in the
    // set's unit.
    ComponentRows rankine = rows;
    rankine.unit(kLiquidDensityUnits + 1, L"R");
    const double tauR = 1 - 298.15 / 0.5555555555555556 / tc;
    EXPECT_PRED2(nearlyEqual, db_.load(rankine)->getDensity(298.15, 101325),
                 a + b * std::pow(tauR, 0.35) + c * std::pow(tauR, 2.0 / 3.0) + d * tauR +
                     e * std::pow(tauR, 4.0 / 3.0))
        << "116 in R";

    rows.parameterSet(kLiquidDensityParameters, {1000, -0.5, 0.001, 0, 0}, kLiquidDensityUnits,
                      {L"kg/Cubic m", L"C"})
        .selector(kLiquidDensityEquation, 100);
    EXPECT_PRED2(nearlyEqual, db_.load(rows)->getDensity(323.15, 101325),
                 (1000 - 25 + 2.5) / 18.015)
        << "100";
}

TEST_F(Density, RackettEstimateWithoutCorrelation) {
    // A material without rows is water: Tc 647.1 K, Pc 2.206e7 Pa, Rackett factor 0.2432.
    auto water = db_.load(ComponentRows(4));
    EXPECT_PRED2(nearlyEqual, water->getDensity(300, 101325), rackett(300, 647.1, 2.206e7, 0.2432))
        << "water";
    EXPECT_EQ(water->getDensity(700, 101325), 999.9298 / 18.02);

    // Water identified by its critical constants, with another molecular weight.
    EXPECT_PRED2(nearlyEqual, db_.load(qxm::test::water(5))->getDensity(300, 101325),
                 rackett(300, 647.1, 2.206e7, 0.2432) * 18.02 / kWaterMolecularWeight)
        << "water, MW 18.01528";

    // Nitrogen (ChemSep): Tc 126.2 K, Pc 3.398e6 Pa, Rackett parameter 0.2906.
    ComponentRows nitrogenRackett = nitrogen(6);
    nitrogenRackett.constant(kCriticalTemperature, 126.2, L"K")
        .constant(kCriticalPressure, 33.98, L"bar")
        .constant(kRackettCompressibility, 0.2906);
    EXPECT_PRED2(nearlyEqual, db_.load(nitrogenRackett)->getDensity(77.35, 101325),
                 rackett(77.35, 126.2, 3.398e6, 0.2906))
        << "nitrogen";
}

TEST_F(Density, RackettOutsideItsReachGivesTheDefault) {
    const struct {
        long id;
        double value;
        const wchar_t* unit;
        double T;
    } cases[] = {
        {kCriticalTemperature, 4.9, L"K", 3},       {kCriticalTemperature, 2001, L"K", 300},
        {kCriticalPressure, 0.99e5, L"pa", 300},    {kCriticalPressure, 1.01e8, L"pa", 300},
        {kRackettCompressibility, 0.099, L"", 300}, {kRackettCompressibility, 1.01, L"", 300},
        {kCriticalTemperature, 300, L"K", 300},  // not below the critical temperature
    };
    for (const auto& c : cases) {
        ComponentRows rows(7, L"Liquid");
        rows.constant(kMolecularWeight, 50).constant(c.id, c.value, c.unit);
        EXPECT_EQ(db_.load(rows)->getDensity(c.T, 101325), 999.9298 / 50) << c.id << " " << c.value;
    }
    // Each bound itself is inside.
    ComponentRows edge(8, L"Liquid");
    edge.constant(kMolecularWeight, 50)
        .constant(kCriticalTemperature, 2000, L"K")
        .constant(kCriticalPressure, 1e8, L"pa")
        .constant(kRackettCompressibility, 1);
    EXPECT_PRED2(nearlyEqual, db_.load(edge)->getDensity(300, 101325), rackett(300, 2000, 1e8, 1))
        << "upper bounds";
    edge.constant(kCriticalTemperature, 5, L"K")
        .constant(kCriticalPressure, 1e5, L"pa")
        .constant(kRackettCompressibility, 0.1);
    EXPECT_PRED2(nearlyEqual, db_.load(edge)->getDensity(3, 101325), rackett(3, 5, 1e5, 0.1))
        << "lower bounds";
}

TEST_F(Density, VapourIsAnIdealGas) {
    auto ethanol = db_.load(ethanolRows());
    EXPECT_EQ(ethanol->getDensity(300, VAPOR, 101325), 101325 / kGasConstant / 300);
    ethanol->setPHASE(VAPOR);
    EXPECT_EQ(ethanol->getDensity(400, 2e5), 2e5 / kGasConstant / 400);
}

TEST_F(Density, SolidMolarVolumeAndFixedDensities) {
    ComponentRows rows(9, L"Ice");
    rows.constant(kMolecularWeight, 18.015)
        .text(kPhase, L"SOLID")
        .parameterSet(kSolidMolarVolumeParameters, {0.0196, 1e-6, 0, 0, 0}, kSolidMolarVolumeUnits,
                      {L"Cubic m/kmole", L"K"});
    auto ice = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, ice->getDensity(250, 101325), 1 / (0.0196 + 1e-6 * 250)) << "solid";
    EXPECT_PRED2(nearlyEqual, ice->getDensity(250, CELL1, 101325), 1 / (0.0196 + 1e-6 * 250))
        << "cell";

    rows.constant(kSolidMolarVolumeParameters, 0);
    EXPECT_EQ(db_.load(rows)->getDensity(250, 101325), 999.9298 / 18.015);

    // A fixed solid density answers for SOLID only; a fixed liquid density for the liquids.
    rows.constant(kFixedSolidDensity, 917, L"kg/Cubic m").constant(kFixedLiquidDensity, 1, L"g/cc");
    auto fixed = db_.load(rows);
    EXPECT_PRED2(nearlyEqual, fixed->getDensity(250, SOLID, 101325), 917 / 18.015) << "fixed solid";
    EXPECT_EQ(fixed->getDensity(250, CELL2, 101325), 999.9298 / 18.015);
    EXPECT_PRED2(nearlyEqual, fixed->getDensity(250, LIQUID2, 101325), 1000 / 18.015)
        << "fixed liquid";

    // A fixed solid density alone leaves the liquid and the vapour to their equations, and a
    // fixed liquid density leaves the vapour to the ideal gas.
    ComponentRows solidOnly(11, L"Ice");
    solidOnly.constant(kMolecularWeight, 18.02)
        .text(kPhase, L"SOLID")
        .constant(kFixedSolidDensity, 917, L"kg/Cubic m");
    auto ice2 = db_.load(solidOnly);
    EXPECT_PRED2(nearlyEqual, ice2->getDensity(250, 101325), 917 / 18.02) << "own phase";
    EXPECT_PRED2(nearlyEqual, ice2->getDensity(300, LIQUID1, 101325),
                 rackett(300, 647.1, 2.206e7, 0.2432))
        << "LIQUID1";
    EXPECT_EQ(fixed->getDensity(300, VAPOR, 101325), 101325 / kGasConstant / 300);

    // A fixed liquid density of 0 is no fixed value.
    ComponentRows zero = ethanolRows();
    zero.constant(kFixedLiquidDensity, 0, L"kg/Cubic m");
    const double* e = kEthanol105;
    EXPECT_PRED2(nearlyEqual, db_.load(zero)->getDensity(298.15, 101325),
                 dippr105(298.15, e[0], e[1], e[2], e[3]))
        << "fixed 0";
}

TEST_F(Density, TemperaturesWithoutAValueGiveTheDefault) {
    auto ethanol = db_.load(ethanolRows());
    auto water = db_.load(ComponentRows(10));
    const double ethanolDefault = 999.9298 / kEthanolMolecularWeight;
    for (PHASE ph : {LIQUID1, VAPOR, SOLID}) {
        EXPECT_EQ(ethanol->getDensity(kNaN, ph, 101325), ethanolDefault) << ph;
        EXPECT_EQ(water->getDensity(kNaN, ph, 101325), 999.9298 / 18.02) << ph;
    }
    EXPECT_EQ(ethanol->getDensity(0, VAPOR, 101325), ethanolDefault);
    EXPECT_EQ(water->getDensity(kNotSet, LIQUID1, 101325), 999.9298 / 18.02);
}

}  // namespace
