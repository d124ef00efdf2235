#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../materials/MaterialFixture.h"
#include "Closeness.h"
#include "qxmaterial/exports/DimensionlessNumbers.h"
#include "qxmaterial/exports/PropertyTables.h"
#include "qxmaterial/materials/Material.h"

namespace {

using namespace qxm::test;

TEST(DimensionlessNumbers, FromTheirDefinitionsAndZeroOutsideTheirDomain) {
    EXPECT_DOUBLE_EQ(ReynoldsNumber(1000, 2, 0.1, 0.001), 1000 * 2 * 0.1 / 0.001);
    EXPECT_DOUBLE_EQ(ReynoldsNumber(1000, 2, -0.1, 0.001), -1000 * 2 * 0.1 / 0.001);
    EXPECT_DOUBLE_EQ(GrashofNumber(0.001, 10, 1, 1e-06), 0.001 * 10 * 9.8066 * 1 / 1e-12);
    EXPECT_DOUBLE_EQ(GrashofNumber(0.001, -10, 2, 1e-06), 0.001 * -10 * 9.8066 * 8 / 1e-12);
    EXPECT_DOUBLE_EQ(PrandtlNumber(4180, 0.001, 0.6), 4180 * 0.001 / 0.6);
    EXPECT_DOUBLE_EQ(ViscosityNumber(3, 2), 1.5);
    EXPECT_DOUBLE_EQ(CurvatureNumber(1, 4), 0.25);
    for (double bad : {0.0, -1.0}) {
        EXPECT_EQ(ReynoldsNumber(bad, 2, 0.1, 0.001), 0);
        EXPECT_EQ(ReynoldsNumber(1000, bad, 0.1, 0.001), 0);
        EXPECT_EQ(ReynoldsNumber(1000, 2, 0.1, bad), 0);
        EXPECT_EQ(GrashofNumber(0.001, 10, 1, bad), 0);
        EXPECT_EQ(GrashofNumber(0.001, 10, bad, 1e-6), 0);
        EXPECT_EQ(PrandtlNumber(bad, 1, 1), 0);
        EXPECT_EQ(PrandtlNumber(1, bad, 1), 0);
        EXPECT_EQ(PrandtlNumber(1, 1, bad), 0);
        EXPECT_EQ(ViscosityNumber(bad, 1), 0);
        EXPECT_EQ(CurvatureNumber(1, bad), 0);
    }
}

// A liquid of ethanol, whose heat capacity (DIPPR 100, fitted up to 390 K) is a polynomial
// and is continued linearly above its range.
class TemperatureAverages : public MaterialFixture {
protected:
    TemperatureAverages() {
        preferLiquidDensity(L"Ideal");
        component = stored(
            ethanol(1).correlation(kEthanolLiquidHeatCapacity).correlation(kEthanolLiquidDensity));
        material.addPureComponentToPhaseInMaterial(LIQUID1, component, 1);
    }

    static double heatCapacity(double T) {
        const auto& p = kEthanolLiquidHeatCapacity.values;
        const auto poly = [&p](double t) {
            return p[0] + p[1] * t + p[2] * t * t + p[3] * t * t * t + p[4] * t * t * t * t;
        };
        const double top = p[6];
        if (T <= top) return poly(T);
        const double slope =
            p[1] + 2 * p[2] * top + 3 * p[3] * top * top + 4 * p[4] * top * top * top;
        return poly(top) + slope * (T - top);
    }
    // The integral of the polynomial, for intervals inside its range.
    static double heatCapacityIntegral(double a, double b) {
        const auto& p = kEthanolLiquidHeatCapacity.values;
        const auto F = [&p](double t) {
            return p[0] * t + p[1] * t * t / 2 + p[2] * t * t * t / 3 + p[3] * t * t * t * t / 4 +
                   p[4] * t * t * t * t * t / 5;
        };
        return F(b) - F(a);
    }

    PureComponent component;
    Material material;
};

TEST_F(TemperatureAverages, GaussLegendreIntegratesThePolynomialExactly) {
    for (auto [Ta, Tb] : {std::pair{200.0, 300.0}, {300.0, 200.0}, {250.0, 380.0}, {160, 389}}) {
        const double mean = heatCapacityIntegral(Ta, Tb) / (Tb - Ta);
        EXPECT_NEAR(TemperatureAverageProperty(&material, L"HeatCapacity", Ta, Tb), mean,
                    1e-9 * mean)
            << Ta << " " << Tb;
    }
    EXPECT_PRED2(nearlyEqual, TemperatureAverageProperty(&material, L"heatcapacity", 300, 300),
                 heatCapacity(300));
    EXPECT_NEAR(material.getHeatPerMole(300, 350), heatCapacityIntegral(300, 350),
                1e-9 * heatCapacityIntegral(300, 350));
}

// Across the kink at 390 K the rule is no longer exact: 12 K is averaged on the three nodes
// and weights of the three-point rule.
TEST_F(TemperatureAverages, ShortIntervalsUseThreeNodes) {
    const double a = 380, b = 392, middle = 386, half = 6;
    const double offset = half * std::sqrt(0.6);
    const double expected =
        (5.0 / 9 * heatCapacity(middle - offset) + 8.0 / 9 * heatCapacity(middle) +
         5.0 / 9 * heatCapacity(middle + offset)) *
        half / (b - a);
    EXPECT_NEAR(TemperatureAverageProperty(&material, L"HeatCapacity", a, b), expected,
                1e-8 * expected);
}

TEST_F(TemperatureAverages, TablesAndNamesOfTheProperties) {
    Array<double> temperatures;
    temperatures.add(300);
    temperatures.add(350);
    const Array<double> cp = GenerateHeatCapacityData(&material, temperatures);
    ASSERT_EQ(cp.getSize(), 2);
    EXPECT_PRED2(nearlyEqual, cp[1], heatCapacity(350));
    const Array<double> mu = GenerateViscosityData(&material, temperatures);
    ASSERT_EQ(mu.getSize(), 2);
    EXPECT_EQ(mu[0], material.getViscosity(300));
    EXPECT_EQ(mu[1], material.getViscosity(350));
    EXPECT_EQ(GenerateDensityData(&material, Array<double>()).getSize(), 0);
    EXPECT_EQ(GenerateThermalConductivityData(nullptr, temperatures).getSize(), 0);

    EXPECT_EQ(TemperatureAverageProperty(&material, L"Enthalpy", 300, 400), 0);
    EXPECT_EQ(TemperatureAverageProperty(nullptr, L"Density", 300, 400), 0);
    EXPECT_PRED2(nearlyEqual, TemperatureAverageProperty(&material, L"density", 320, 320),
                 dippr105(kEthanolLiquidDensity, 320));
    EXPECT_TRUE(
        std::isfinite(TemperatureAverageProperty(&material, L"ThermalConductivity", 300, 1e35)));
}

}  // namespace
