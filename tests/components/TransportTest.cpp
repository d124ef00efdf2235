// Viscosity and thermal conductivity of pure components loaded from property rows, checked
// against values computed here from the equations (coefficients from ChemSep and, for the
// liquid conductivity of water, Perry's).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponentData.h"

namespace {

using qxm::test::ComponentRows;

constexpr double kDefaultViscosity = 0.00092;
constexpr double kDefaultConductivity = 0.61;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr long kMolecularWeight = 1, kPhase = 30, kCriticalTemperature = 31, kBoilingPoint = 35;
constexpr long kIdealGasCpSet = 72, kIdealGasCpUnits = 79;
constexpr long kFixedViscosity = 166, kFixedConductivity = 185;
constexpr long kVapourViscositySet = 167, kVapourViscosityUnits = 174;
constexpr long kLiquidViscositySet = 176, kLiquidViscosityUnits = 183;
constexpr long kVapourConductivitySet = 186, kVapourConductivityUnits = 193;
constexpr long kLiquidConductivitySet = 195, kLiquidConductivityUnits = 202;
constexpr long kLiquidViscosityEquation = 510, kVapourViscosityEquation = 511;
constexpr long kLiquidConductivityEquation = 512, kVapourConductivityEquation = 513;

void expectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-11 * std::abs(expected)) << what;
}

double dippr101(double t, const double* p) {
    return std::exp(p[0] + p[1] / t + p[2] * std::log(t) + p[3] * std::pow(t, p[4]));
}

double dippr102(double t, const double* p) {
    return p[0] * std::pow(t, p[1]) / (1 + p[2] / t + p[3] / (t * t));
}

class Transport : public ::testing::Test {
protected:
    std::unique_ptr<PureComponentData> load(const ComponentRows& rows) {
        db_.write(rows);
        return std::make_unique<PureComponentData>(rows.materialID());
    }

    qxm::test::MaterialsDatabase db_;
};

// Water (ChemSep): liquid viscosity DIPPR 101 on 273.1 ... 647.13 K, vapour viscosity and
// vapour conductivity DIPPR 102.
constexpr double kWaterLiquidViscosity[] = {-133.7, 6785.7, 18.47, -0.000014736, 2};
constexpr double kWaterVapourViscosity[] = {7.002327e-08, 0.934576, 195.6338, -13045.99};
constexpr double kWaterVapourConductivity[] = {0.0000065986, 1.3947, 59.478, -15484};

ComponentRows water(const std::wstring& phase) {
    const double* l = kWaterLiquidViscosity;
    const double* v = kWaterVapourViscosity;
    const double* k = kWaterVapourConductivity;
    ComponentRows rows(1, L"Water");
    rows.constant(kMolecularWeight, 18.01528)
        .text(kPhase, phase)
        .parameterSet(kLiquidViscositySet, {l[0], l[1], l[2], l[3], l[4], 273.1, 647.13},
                      kLiquidViscosityUnits, {L"N-s/sqm", L"K"})
        .parameterSet(kVapourViscositySet, {v[0], v[1], v[2], v[3], 0, 273.16, 1073.15},
                      kVapourViscosityUnits, {L"N-s/sqm", L"K"})
        .parameterSet(kVapourConductivitySet, {k[0], k[1], k[2], k[3], 0, 273.16, 1073.15},
                      kVapourConductivityUnits, {L"watt/m-K", L"K"});
    return rows;
}

TEST_F(Transport, LiquidViscosityInsideItsRangeOnly) {
    auto liquid = load(water(L"Liquid1"));
    expectClose(liquid->getViscosity(298.15), dippr101(298.15, kWaterLiquidViscosity), "25 C");
    EXPECT_NEAR(liquid->getViscosity(298.15), 0.00089, 0.00001);
    expectClose(liquid->getViscosity(273.1), dippr101(273.1, kWaterLiquidViscosity), "lower bound");
    expectClose(liquid->getViscosity(647.13), dippr101(647.13, kWaterLiquidViscosity),
                "upper bound");
    EXPECT_EQ(liquid->getViscosity(270), kDefaultViscosity);
    EXPECT_EQ(liquid->getViscosity(650), kDefaultViscosity);
}

TEST_F(Transport, ZeroInTheSetsTemperatureUnitHasNoValue) {
    // 273.15 K is 0 C: both viscosities give the default and the vapour conductivity is
    // estimated instead, although 0 C lies inside every range.
    ComponentRows rows(6, L"Water");
    rows.constant(kMolecularWeight, 18.01528)
        .text(kPhase, L"Liquid1")
        .parameterSet(kLiquidViscositySet, {1.8, -0.04, 0, 0, 0, -10, 100}, kLiquidViscosityUnits,
                      {L"cp", L"C"})
        .parameterSet(kVapourViscositySet, {1e-5, 0, 0, 0, 0, -10, 100}, kVapourViscosityUnits,
                      {L"N-s/sqm", L"C"})
        .parameterSet(kVapourConductivitySet, {0.02, 0, 0, 0, 0, -10, 100},
                      kVapourConductivityUnits, {L"watt/m-K", L"C"})
        .selector(kLiquidViscosityEquation, 100)
        .selector(kVapourViscosityEquation, 100)
        .selector(kVapourConductivityEquation, 100);
    auto water = load(rows);
    EXPECT_EQ(water->getViscosity(273.15), kDefaultViscosity);
    expectClose(water->getViscosity(283.15), (1.8 - 0.04 * 10) * 0.001, "liquid, 10 C");
    water->setPHASE(VAPOR);
    EXPECT_EQ(water->getViscosity(273.15), kDefaultViscosity);
    EXPECT_EQ(water->getViscosity(283.15), 1e-5);
    EXPECT_EQ(water->getThermalConductivity(283.15), 0.02);
    // Eucken with the default viscosity (0 C has none) and the default heat capacity.
    EXPECT_NEAR(water->getThermalConductivity(273.15),
                0.00092 * (1.15 * (75337.21 - 8314.4) + 16900) / 18.01528, 1e-15);
}

TEST_F(Transport, LiquidViscositySelectors) {
    ComponentRows rows = water(L"Liquid1");
    rows.parameterSet(kLiquidViscositySet, {-10, 1500, 0.1, 1e-5, 2e5}, kLiquidViscosityUnits,
                      {L"cp", L"K"})
        .selector(kLiquidViscosityEquation, 115);
    const double t = 320;
    expectClose(load(rows)->getViscosity(t),
                std::exp(-10 + 1500 / t + 0.1 * std::log(t) + 1e-5 * t * t + 2e5 / (t * t)) * 0.001,
                "115");

    rows.parameterSet(kLiquidViscositySet, {2, -0.01, 1e-5, 0, 0}, kLiquidViscosityUnits,
                      {L"cp", L"C"})
        .selector(kLiquidViscosityEquation, 100);
    // The bounds are in the set's temperature unit too: 46.85 C lies below 273.1 C.
    EXPECT_EQ(load(rows)->getViscosity(320), kDefaultViscosity);
    rows.parameterSet(kLiquidViscositySet + 5, {0, 100});
    const double c = 320 - 273.15;
    expectClose(load(rows)->getViscosity(320), (2 - 0.01 * c + 1e-5 * c * c) * 0.001, "100");
}

TEST_F(Transport, VapourViscosityAtAnyTemperature) {
    auto vapour = load(water(L"Vapor"));
    for (double t : {500.0, 200.0, 2000.0})
        expectClose(vapour->getViscosity(t), dippr102(t, kWaterVapourViscosity), std::to_string(t));
    EXPECT_NEAR(vapour->getViscosity(500), 1.74e-5, 0.01e-5);

    ComponentRows rows = water(L"Vapor");
    rows.selector(kVapourViscosityEquation, 100);
    const double* v = kWaterVapourViscosity;
    expectClose(load(rows)->getViscosity(400), v[0] + v[1] * 400 + v[2] * 400 * 400 + v[3] * 64e6,
                "100");
}

TEST_F(Transport, VapourConductivityDippr102AndPolynomial) {
    auto vapour = load(water(L"Vapor"));
    for (double t : {400.0, 1500.0})
        expectClose(vapour->getThermalConductivity(t), dippr102(t, kWaterVapourConductivity),
                    std::to_string(t));
    EXPECT_NEAR(vapour->getThermalConductivity(400), 0.0267, 0.0002);

    ComponentRows rows = water(L"Vapor");
    rows.parameterSet(kVapourConductivitySet, {0.01, 5e-5, 1e-8, 0, 0, 300, 800},
                      kVapourConductivityUnits, {L"watt/m-K", L"K"})
        .selector(kVapourConductivityEquation, 100);
    auto poly = load(rows);
    expectClose(poly->getThermalConductivity(500), 0.01 + 5e-5 * 500 + 1e-8 * 250000, "inside");
    const double at800 = 0.01 + 5e-5 * 800 + 1e-8 * 640000;
    expectClose(poly->getThermalConductivity(900), at800 + (5e-5 + 2e-8 * 800) * 100, "above");
}

// Water liquid conductivity, DIPPR 100 (Perry's), 273.16 ... 633.15 K.
constexpr double kWaterLiquidConductivity[] = {-0.432, 0.0057255, -0.000008078, 1.861e-09, 0};

TEST_F(Transport, LiquidConductivityIsContinuedAlongItsTangent) {
    const double* k = kWaterLiquidConductivity;
    ComponentRows rows = water(L"Liquid1");
    rows.parameterSet(kLiquidConductivitySet, {k[0], k[1], k[2], k[3], k[4], 273.16, 633.15},
                      kLiquidConductivityUnits, {L"watt/m-K", L"K"});
    auto liquid = load(rows);
    const auto kl = [&](double t) { return k[0] + k[1] * t + k[2] * t * t + k[3] * t * t * t; };
    const auto slope = [&](double t) { return k[1] + 2 * k[2] * t + 3 * k[3] * t * t; };
    expectClose(liquid->getThermalConductivity(298.15), kl(298.15), "25 C");
    EXPECT_NEAR(liquid->getThermalConductivity(298.15), 0.607, 0.003);
    expectClose(liquid->getThermalConductivity(640), kl(633.15) + slope(633.15) * (640 - 633.15),
                "above");
    expectClose(liquid->getThermalConductivity(260), kl(273.16) + slope(273.16) * (260 - 273.16),
                "below");

    // DIPPR 101 with its own derivative outside the range.
    const double p[] = {-1, -50, 0.1, 1e-6, 2};
    rows.parameterSet(kLiquidConductivitySet, {p[0], p[1], p[2], p[3], p[4], 250, 400})
        .selector(kLiquidConductivityEquation, 101);
    auto dippr = load(rows);
    const auto slope101 = [&](double t) {
        return dippr101(t, p) * (-p[1] / (t * t) + p[2] / t + p[3] * p[4] * std::pow(t, p[4] - 1));
    };
    expectClose(dippr->getThermalConductivity(300), dippr101(300, p), "101 inside");
    expectClose(dippr->getThermalConductivity(450), dippr101(400, p) + slope101(400) * 50,
                "101 above");
}

TEST_F(Transport, SatoRiedelEstimateForLiquids) {
    const auto satoRiedel = [](double t, double mw, double tc, double tb) {
        const auto term = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
        return 1.1053152 / std::sqrt(mw) * term(t / tc) / term(tb / tc);
    };
    // No rows: molecular weight 18.02, Tc 647.1 K, Tb 373.15 K.
    auto water = load(ComponentRows(2));
    EXPECT_NEAR(water->getThermalConductivity(373.15), 1.1053152 / std::sqrt(18.02), 1e-15);
    expectClose(water->getThermalConductivity(300), satoRiedel(300, 18.02, 647.1, 373.15), "300 K");
    EXPECT_EQ(water->getThermalConductivity(650), 0);

    // At the critical temperature itself the liquid still has a value.
    expectClose(water->getThermalConductivity(647.1), satoRiedel(647.1, 18.02, 647.1, 373.15),
                "at Tc");
    EXPECT_GT(water->getThermalConductivity(647.1), 0);

    ComponentRows odd(3, L"Odd");
    odd.constant(kCriticalTemperature, 350, L"K").constant(kBoilingPoint, 400, L"K");
    EXPECT_EQ(load(odd)->getThermalConductivity(300), 0);
}

TEST_F(Transport, EuckenEstimateForVapours) {
    // Nothing stored but the phase: default viscosity and heat capacity.
    ComponentRows bare(4, L"Vapour");
    bare.constant(kMolecularWeight, 30).text(kPhase, L"VAPOR");
    EXPECT_NEAR(load(bare)->getThermalConductivity(400),
                0.00092 * (1.15 * (75337.21 - 8314.4) + 16900) / 30, 1e-15);

    // Nitrogen: ChemSep vapour viscosity (DIPPR 102), Perry's ideal-gas heat capacity (DIPPR 107).
    const double mu[] = {4.6051e-07, 0.65049, 5.8019, 2822.7};
    const double cp[] = {29105, 8614.9, 1701.6, 103.47, 909.79};
    ComponentRows nitrogen(5, L"Nitrogen");
    nitrogen.constant(kMolecularWeight, 28.0134)
        .text(kPhase, L"VAPOR")
        .parameterSet(kVapourViscositySet, {mu[0], mu[1], mu[2], mu[3], 0, 63.15, 1970},
                      kVapourViscosityUnits, {L"N-s/sqm", L"K"})
        .parameterSet(kIdealGasCpSet, {cp[0], cp[1], cp[2], cp[3], cp[4], 50, 1500},
                      kIdealGasCpUnits, {L"J/kmole-K", L"K"});
    const double t = 300;
    const double x = cp[2] / t, y = cp[4] / t;
    const double heatCapacity =
        cp[0] + cp[1] * std::pow(x / std::sinh(x), 2) + cp[3] * std::pow(y / std::cosh(y), 2);
    expectClose(load(nitrogen)->getThermalConductivity(t),
                dippr102(t, mu) * (1.15 * (heatCapacity - 8314.4) + 16900) / 28.0134, "nitrogen");
}

TEST_F(Transport, FixedValuesOtherPhasesAndBadTemperatures) {
    ComponentRows rows = water(L"Liquid1");
    rows.constant(kFixedViscosity, 1.2, L"cp").constant(kFixedConductivity, 0.5, L"watt/m-K");
    auto fixed = load(rows);
    EXPECT_DOUBLE_EQ(fixed->getViscosity(kNaN), 0.0012);
    EXPECT_EQ(fixed->getThermalConductivity(kNaN), 0.5);

    // A fixed value of 0 or below is no fixed value.
    const auto term = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
    for (double value : {0.0, -1.0}) {
        rows.constant(kFixedViscosity, value, L"cp")
            .constant(kFixedConductivity, value, L"watt/m-K");
        auto unfixed = load(rows);
        const std::string what = "fixed " + std::to_string(value);
        expectClose(unfixed->getViscosity(298.15), dippr101(298.15, kWaterLiquidViscosity),
                    what + ", viscosity");
        expectClose(unfixed->getThermalConductivity(298.15),
                    1.1053152 / std::sqrt(18.01528) * term(298.15 / 647.1) / term(373.15 / 647.1),
                    what + ", conductivity");
    }

    auto solid = load(water(L"SOLID"));
    EXPECT_EQ(solid->getViscosity(300), kDefaultViscosity);
    EXPECT_EQ(solid->getThermalConductivity(300), kDefaultConductivity);
    for (PHASE ph : {CELL1, CELL2}) {
        solid->setPHASE(ph);
        EXPECT_EQ(solid->getViscosity(300), kDefaultViscosity) << ph;
        EXPECT_EQ(solid->getThermalConductivity(300), kDefaultConductivity) << ph;
    }

    auto liquid = load(water(L"Liquid1"));
    auto vapour = load(water(L"Vapor"));
    for (double t : {kNaN, 0.0, 1e35}) {
        EXPECT_EQ(liquid->getViscosity(t), kDefaultViscosity) << t;
        EXPECT_EQ(vapour->getViscosity(t), kDefaultViscosity) << t;
    }
    EXPECT_EQ(liquid->getThermalConductivity(kNaN), kDefaultConductivity);
    EXPECT_EQ(vapour->getThermalConductivity(kNaN), kDefaultConductivity);
}

}  // namespace
