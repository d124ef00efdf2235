#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../materials/MaterialFixture.h"
#include "Closeness.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/exports/CalculateLiquidMixtureDensity.h"
#include "qxmaterial/materials/Mixture.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using namespace qxm::test;
using Models = CPREFERPhysicalPropertyModelsSet;
namespace property = qxm::property;

// The critical constants of the Rackett group, from ChemSep.
struct Critical {
    double Tc, Pc, Vc, Zra;
};
constexpr Critical kEthanolCritical{513.92, 6.148e6, 0.168, 0.25041};
constexpr Critical kWaterCritical{647.14, 2.2064e7, 0.0559472, 0.2338};

ComponentRows withCriticalConstants(ComponentRows rows, const Critical& c) {
    rows.constant(property::kCriticalTemperature, c.Tc, L"K")
        .constant(property::kCriticalPressure, c.Pc, L"Pa")
        .constant(property::kCriticalVolume, c.Vc, L"Cubic m/kmole")
        .constant(property::kRackettCompressibility, c.Zra);
    return rows;
}

// The modified Rackett equation with the Chueh-Prausnitz rules, written out for a group of
// components at mole fractions x (summing to xR); the molar volume of the group.
double rackettVolume(const std::vector<Critical>& group, const std::vector<double>& x, double T) {
    double xR = 0;
    for (double xi : x) xR += xi;
    double Vcm = 0, Zm = 0, TcPc = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        Vcm += x[i] / xR * group[i].Vc;
        Zm += x[i] / xR * group[i].Zra;
        TcPc += x[i] / xR * group[i].Tc / group[i].Pc;
    }
    double Tcm = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        for (std::size_t j = 0; j < group.size(); ++j) {
            const double vi = group[i].Vc, vj = group[j].Vc;
            const double oneMinusK =
                vi == vj ? 1 : 8 * std::sqrt(vi * vj) / std::pow(std::cbrt(vi) + std::cbrt(vj), 3);
            const double Tcij = std::sqrt(group[i].Tc * group[j].Tc) * oneMinusK;
            Tcm += (x[i] / xR) * (x[j] / xR) * vi * vj * Tcij;
        }
    }
    Tcm /= Vcm * Vcm;
    const double Tr = std::min(T / Tcm, 1.0);
    return 8314.4 * TcPc * std::pow(Zm, 1 + std::pow(1 - Tr, 2.0 / 7.0));
}

class LiquidMixtureDensity : public MaterialFixture {};

ComponentRows fixedDensity(long id, double density) {
    ComponentRows rows(id, L"Fixed");
    rows.constant(property::kMolecularWeight, 20)
        .constant(property::kFixedLiquidDensity, density, L"kmole/Cubic m");
    return rows;
}

TEST_F(LiquidMixtureDensity, AnEmptyListIsZeroWithoutAskingForTheModel) {
    EXPECT_EQ(CalculateLiquidMixtureDensity(Array<Composition*>(), 300, 101325), 0);
    EXPECT_EQ(Models::_instance, nullptr);
}

TEST_F(LiquidMixtureDensity, IdealInvertsTheMoleWeightedMolarVolumes) {
    preferLiquidDensity(L"Ideal");
    PureComponent fifty = stored(fixedDensity(1, 50));
    PureComponent twentyFive = stored(fixedDensity(2, 25));
    ComponentRows noDensity(3, L"None");
    noDensity.constant(property::kMolecularWeight, 20)
        .parameterSet(property::kLiquidDensityParameters, {0, 0.25, 500, 0.3},
                      property::kLiquidDensityUnits, {L"kmole/Cubic m", L"K"});
    PureComponent none = stored(noDensity);
    ASSERT_EQ(none.getDensity(300, LIQUID1, 101325), 0);

    const Mixture two = mixtureOf({{fifty, 1}, {twentyFive, 1}});
    EXPECT_PRED2(nearlyEqual, two.getDensity(300, 101325), 1 / (0.5 / 50 + 0.5 / 25));

    // A component without density is skipped and the fractions are not renormalised.
    const Mixture three = mixtureOf({{fifty, 1}, {twentyFive, 1}, {none, 2}});
    EXPECT_PRED2(nearlyEqual, CalculateLiquidMixtureDensity(three.getCompositions(), 300, 101325),
                 1 / (0.25 / 50 + 0.25 / 25));

    // From the correlation's coefficients.
    PureComponent ethanolC = stored(ethanol(4).correlation(kEthanolLiquidDensity));
    const Mixture withEthanol = mixtureOf({{ethanolC, 3}, {twentyFive, 1}});
    EXPECT_PRED2(nearlyEqual, withEthanol.getDensity(320, 101325),
                 1 / (0.75 / dippr105(kEthanolLiquidDensity, 320) + 0.25 / 25));
}

TEST_F(LiquidMixtureDensity, ATemperatureThatIsNoneOrNotAboveZeroGivesZero) {
    PureComponent e = stored(
        withCriticalConstants(ethanol(1).correlation(kEthanolLiquidDensity), kEthanolCritical));
    PureComponent w = stored(withCriticalConstants(water(2), kWaterCritical));
    PureComponent fifty = stored(fixedDensity(3, 50));
    for (const wchar_t* model : {L"Ideal", L"Rackett"}) {
        preferLiquidDensity(model);
        for (const Mixture& m : {mixtureOf({{e, 1}, {w, 3}}), mixtureOf({{fifty, 1}})}) {
            ASSERT_GT(CalculateLiquidMixtureDensity(m.getCompositions(), 300, 101325), 0);
            for (const double T : {std::nan(""), -1.0, -1e30, 0.0})
                EXPECT_EQ(CalculateLiquidMixtureDensity(m.getCompositions(), T, 101325), 0)
                    << qxm::toUtf8(model) << " " << m.getNumPureComponent() << " " << T;
        }
    }
}

TEST_F(LiquidMixtureDensity, OtherModelNamesGiveZero) {
    PureComponent fifty = stored(fixedDensity(1, 50));
    PureComponent twentyFive = stored(fixedDensity(2, 25));
    const Mixture two = mixtureOf({{fifty, 1}, {twentyFive, 1}});
    EXPECT_EQ(two.getDensity(300, 101325), 0);  // no preference at all
    for (const wchar_t* model : {L"ideal", L"RACKETT", L"Peng-Robinson", L""}) {
        preferLiquidDensity(model);
        EXPECT_EQ(two.getDensity(300, 101325), 0) << model;
    }
}

TEST_F(LiquidMixtureDensity, RackettFromTheCriticalConstants) {
    preferLiquidDensity(L"Rackett");
    PureComponent e = stored(
        withCriticalConstants(ethanol(1).correlation(kEthanolLiquidDensity), kEthanolCritical));
    PureComponent w = stored(withCriticalConstants(water(2), kWaterCritical));

    // One component: its own liquid density.
    EXPECT_PRED2(nearlyEqual, mixtureOf({{e, 1}}).getDensity(300, 5e5),
                 dippr105(kEthanolLiquidDensity, 300));

    const Mixture m = mixtureOf({{e, 1}, {w, 3}});
    for (double T : {280.0, 350.0, 450.0}) {
        EXPECT_PRED2(nearlyEqual, m.getDensity(T, 101325),
                     1 / rackettVolume({kEthanolCritical, kWaterCritical}, {0.25, 0.75}, T))
            << T;
    }
    // At and above the pseudo-critical temperature the reduced temperature is 1.
    const double critical =
        1 / rackettVolume({kEthanolCritical, kWaterCritical}, {0.25, 0.75}, 2000);
    for (double T : {700.0, 2000.0}) {
        const double density = m.getDensity(T, 101325);
        EXPECT_TRUE(std::isfinite(density)) << T;
        EXPECT_PRED2(nearlyEqual, density, critical) << T;
    }
}

TEST_F(LiquidMixtureDensity, RackettGivesZeroWhenAComponentHasNoVolume) {
    preferLiquidDensity(L"Rackett");
    PureComponent e = stored(withCriticalConstants(ethanol(1), kEthanolCritical));
    PureComponent w = stored(withCriticalConstants(water(2), kWaterCritical));
    // Stored components have the Rackett data (water's where a row is missing).
    PureComponent fifty = stored(fixedDensity(3, 50));
    // A handle without data has no critical constants and no density: the volume cannot be
    // formed, whatever the other entries are.
    PureComponent noData;
    const Mixture withNoData[] = {
        mixtureOf({{e, 1}, {noData, 1}}), mixtureOf({{w, 1}, {noData, 1}}),
        mixtureOf({{e, 1}, {w, 1}, {noData, 2}}), mixtureOf({{fifty, 1}, {noData, 1}})};
    for (const Mixture& mixture : withNoData)
        EXPECT_EQ(mixture.getDensity(300, 101325), 0) << mixture.getNumPureComponent();

    // No component with Rackett data: the ideal average of the others, here nothing.
    PureComponent registeredOnly(qxm::test::registerComponent(99)->getComponentID());
    const Mixture none = mixtureOf({{noData, 1}, {registeredOnly, 1}});
    EXPECT_EQ(none.getNumPureComponent(), 2);
    const double density = none.getDensity(300, 101325);
    EXPECT_TRUE(std::isfinite(density));
    EXPECT_EQ(density, 0);
}

}  // namespace
