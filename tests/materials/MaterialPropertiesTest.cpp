#include <cmath>

#include "Closeness.h"
#include "MaterialFixture.h"
#include "qxmaterial/materials/Material.h"

namespace {

using namespace qxm::test;
namespace property = qxm::property;

constexpr double kR = 8314.4;

// A component of fixed liquid density (kmol/m3) and fixed heat capacity (J/kmol-K).
ComponentRows fixedComponent(long id, double mw, double density, double heatCapacity) {
    ComponentRows rows(id, L"Fixed" + std::to_wstring(id));
    rows.constant(property::kMolecularWeight, mw)
        .constant(property::kFixedLiquidDensity, density, L"kmole/Cubic m")
        .constant(property::kFixedHeatCapacity, heatCapacity, L"J/kmole-K");
    return rows;
}

class MaterialProperties : public MaterialFixture {
protected:
    MaterialProperties() { preferLiquidDensity(L"Ideal"); }

    PureComponent liquid = stored(fixedComponent(1, 20, 1000, 80000));
    PureComponent gas = stored(fixedComponent(2, 30, 1000, 30000));

    // Half liquid, half vapour, at a temperature and pressure where the vapour's ideal-gas
    // density is 1 kmol/m3.
    Material halfLiquidHalfVapour() {
        Material m = materialOf({{liquid, 1, LIQUID1}, {gas, 1, VAPOR}});
        m.setCondition(300, kR * 300);
        return m;
    }
};

TEST_F(MaterialProperties, DensityAddsThePhaseMolarVolumes) {
    Material m = halfLiquidHalfVapour();
    EXPECT_PRED2(nearlyEqual, m.getDensity(), 1 / (0.5 / 1000 + 0.5 / 1));
    EXPECT_PRED2(nearlyEqual, m.getTransferDensity(), 1000);
    EXPECT_PRED2(nearlyEqual, m.getPhaseDensity(VAPOR), 1);
    EXPECT_PRED2(nearlyEqual, m.getVolumePhaseFraction(LIQUID1), m.getDensity() * 0.5 / 1000);

    // A measured density replaces the condensed phases' values only.
    m.setMeasuredDensity(800);
    EXPECT_PRED2(nearlyEqual, m.getDensity(), 1 / (0.5 / 800 + 0.5 / 1));
    m.setMeasuredDensity(1e35);
    EXPECT_EQ(m.getMeasuredDensity(), 800);
    m.setMeasuredDensity(0);
    EXPECT_PRED2(nearlyEqual, m.getDensity(), 1 / (0.5 / 1000 + 0.5 / 1));

    // The liquid is evaluated at one atmosphere, whatever P is.
    Material liquidOnly;
    liquidOnly.addPureComponentToPhaseInMaterial(LIQUID1, liquid, 1);
    liquidOnly.setCondition(300, 2e5);
    EXPECT_PRED2(nearlyEqual, liquidOnly.getDensity(), 1000);
    liquidOnly.setMeasuredDensity(800);
    EXPECT_EQ(liquidOnly.getDensity(), 800);

    EXPECT_EQ(Material().getDensity(), 0);
    EXPECT_EQ(Material().getVolumePhaseFraction(SOLID), 0);
    EXPECT_EQ(m.getPhaseDensity(static_cast<PHASE>(6)), 0);
}

TEST_F(MaterialProperties, HeatCapacityIsMoleWeightedAndHeatingFollowsIt) {
    Material m = halfLiquidHalfVapour();
    const double C = 0.5 * 80000 + 0.5 * 30000;
    EXPECT_PRED2(nearlyEqual, m.getHeatCapacity(), C);
    EXPECT_NEAR(m.getHeatPerMole(300, 350), C * 50, 1e-6 * C * 50);
    EXPECT_PRED2(nearlyEqual, m.getTransferHeatCapacity(), 80000);
    EXPECT_PRED2(nearlyEqual, m.getTransferMolecularWeight(), 20);

    m.heatOneMole(0);
    EXPECT_EQ(m.getTemperature(), 300);
    m.heatOneMole(C * 40);
    EXPECT_NEAR(m.getTemperature(), 340, 1e-6);
    m.heatOneMole(-C * 60);
    EXPECT_NEAR(m.getTemperature(), 280, 1e-6);
    m.heatOneMole(std::nan(""));
    EXPECT_NEAR(m.getTemperature(), 280, 1e-6);

    m.setMeasuredHeatCapacity(1000);
    EXPECT_PRED2(nearlyEqual, m.getHeatCapacity(), 1000);
}

TEST_F(MaterialProperties, ViscosityIsMassWeightedWithoutTheSolid) {
    PureComponent w = stored(water(3).correlation(kWaterLiquidViscosity));
    PureComponent salt = stored(fixedComponent(4, 58.44, 37, 50000));
    Material m = materialOf({{w, 1, LIQUID1}, {salt, 1, SOLID}});
    m.setCondition(320, 101325);
    const double mw = 0.5 * kWaterMolecularWeight + 0.5 * 58.44;
    const double water = w.getViscosity(320);
    EXPECT_PRED2(nearlyEqual, m.getViscosity(), 0.5 * kWaterMolecularWeight / mw * water);
    EXPECT_PRED2(nearlyEqual, m.getTransferViscosity(), water);
    EXPECT_PRED2(nearlyEqual, m.getMassPhaseFraction(SOLID), 0.5 * 58.44 / mw);

    Material solid;
    solid.addPureComponentToPhaseInMaterial(SOLID, salt, 1);
    EXPECT_EQ(solid.getTransferViscosity(), 0);
    // No molecular weight: no mass fractions, no NaN.
    EXPECT_EQ(Material().getMassPhaseFraction(LIQUID1), 0);
    EXPECT_EQ(Material().getViscosity(), 0);
    EXPECT_EQ(Material().getBOD(), 0);
}

TEST_F(MaterialProperties, EachComponentsVapourPressureComesFromItsRicherLiquid) {
    PureComponent e = stored(ethanol(5).correlation(kEthanolVaporPressure));
    PureComponent w = stored(water(6).correlation(kWaterVaporPressure));
    // LIQUID1: ethanol 0.3, water 0.7; LIQUID2: ethanol 0.6, water 0.4.
    Material m = materialOf({{e, 3, LIQUID1}, {w, 7, LIQUID1}, {e, 6, LIQUID2}, {w, 4, LIQUID2}});
    ASSERT_DOUBLE_EQ(m.getMoleFractionInPhase(LIQUID2, e), 0.6);

    const double T = 350;
    const auto& a = kEthanolVaporPressure.values;
    const double ethanolP = std::exp(a[0] + a[1] / (T + a[2]));
    const double waterP = w.getVaporPressure(T);
    EXPECT_PRED2(nearlyEqual, m.getLiquidVaporPressure(T, false), 0.6 * ethanolP + 0.7 * waterP);

    m.getPhase(LIQUID2)->setActivityCoefficient(e, 2);
    EXPECT_PRED2(nearlyEqual, m.getLiquidVaporPressure(T, true), 1.2 * ethanolP + 0.7 * waterP);
    EXPECT_EQ(m.getLiquidVaporPressure(0, true), 0);
}

}  // namespace
