/*
 * Exercises Mixture through small mixtures of stored components, comparing results with values
 * worked out by hand. The first tests add, withdraw, copy and remove entries and follow how mole
 * fractions, mole basis and entry count move together. The later ones read properties derived from
 * those fractions, some weighted by moles and some by mass, with the mixture's phase choosing the
 * rule. Edge cases recur throughout: absent components, indexes out of range, empty mixtures and
 * sums that would divide by zero.
 */
#include <cmath>
#include <limits>

#include "Closeness.h"
#include "MaterialFixture.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/Mixture.h"

namespace {

using namespace qxm::test;
using qxm::kNotSet;

class MixtureTest : public MaterialFixture {
protected:
    // GoogleTest builds a new fixture for each test, so these three are stored anew each time,
    // after the base fixture is constructed. Identifiers 1 to 3 are therefore taken; tests that
    // store further components use 4 and up, and the copy test looks ethanol up by its identifier
    // 1.
    PureComponent ethanolC = stored(ethanol(1));
    PureComponent waterC = stored(water(2));
    PureComponent nitrogenC = stored(nitrogen(3));

    // Ethanol 0.5, water 0.5 on a basis of 1.
    Mixture halfAndHalf() { return mixtureOf({{ethanolC, 2}, {waterC, 2}}); }
};

// With a basis of 2 and 2 added, water gets 2/(2+2) = 0.5 and ethanol shrinks from 1 to 1·2/4 =
// 0.5. That second addition also brings the basis back to 1, whereas the first one left it at 2.
TEST_F(MixtureTest, AdditionsRescaleTheFractionsToTheBasis) {
    Mixture m;
    m.setMoleBasis(2);
    m.addComponent(ethanolC, 2);
    EXPECT_EQ(m.getMoleFraction(ethanolC), 1);  // the first component of an empty mixture
    EXPECT_EQ(m.getMoleBasis(), 2);
    m.addComponent(waterC, 2);
    EXPECT_EQ(m.getNumPureComponent(), 2);
    EXPECT_EQ(m.getMoleFraction(ethanolC), 0.5);
    EXPECT_EQ(m.getMoleFraction(waterC), 0.5);
    EXPECT_EQ(m.getMoleBasis(), 1);
    EXPECT_PRED2(nearlyEqual, m.getMolecularWeight(),
                 (kEthanolMolecularWeight + kWaterMolecularWeight) / 2);

    // A present component: (x·B + a)/(B + a); the others x·B/(B + a).
    m.setMoleBasis(2);
    // Water becomes (0.5·2 + 2)/(2 + 2) = 0.75 and ethanol 0.5·2/4 = 0.25. The basis has to be set
    // again first, because the previous addition reset it to 1, which would give other fractions.
    m.addComponent(waterC, 2);
    EXPECT_DOUBLE_EQ(m.getMoleFraction(waterC), 0.75);
    EXPECT_DOUBLE_EQ(m.getMoleFraction(ethanolC), 0.25);
    EXPECT_EQ(m.getNumPureComponent(), 2);  // no second entry for a present component
}

// On a basis of 1 the mixture holds 0.5 of ethanol. Taking -0.5 uses it up exactly and -5 is cut
// to the same -0.5, so both leave water at 0.5/(1 - 0.5) = 1 and drop the ethanol entry instead of
// keeping it at zero.
TEST_F(MixtureTest, WithdrawalsAreLimitedToWhatIsHeld) {
    for (double amount : {-0.5, -5.0}) {
        Mixture m = halfAndHalf();
        m.addComponent(ethanolC, amount);
        EXPECT_EQ(m.findComponentIndex(ethanolC), -1) << amount;
        EXPECT_EQ(m.getMoleFraction(waterC), 1) << amount;
        EXPECT_EQ(m.getNumPureComponent(), 1) << amount;
        EXPECT_PRED2(nearlyEqual, m.getMolecularWeight(), kWaterMolecularWeight);
    }
    Mixture m = halfAndHalf();
    // Nothing is held of an absent component, so a withdrawal neither creates an entry nor
    // rescales the others.
    m.addComponent(nitrogenC, -1);  // not in the mixture
    m.addComponent(ethanolC, 0);
    EXPECT_EQ(m.getNumPureComponent(), 2);
    EXPECT_EQ(m.getMoleFraction(ethanolC), 0.5);
}

TEST_F(MixtureTest, AmountsThatAreNoAmountChangeNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    // Each amount is tried on an absent and on a present component, since the first could wrongly
    // add an entry and the second could spoil the existing fractions with NaN or infinity.
    for (double amount : {std::nan(""), inf, -inf, kNotSet}) {
        Mixture m = halfAndHalf();
        m.addComponent(nitrogenC, amount);
        m.addComponent(ethanolC, amount);
        EXPECT_EQ(m.effectiveAmount(ethanolC, amount), 0) << amount;
        EXPECT_EQ(m.getNumPureComponent(), 2) << amount;
        EXPECT_EQ(m.getMoleFraction(ethanolC), 0.5) << amount;
        EXPECT_EQ(m.getMoleBasis(), 1) << amount;
    }
    // A first component whose fraction would be 1e-9 or below is no entry.
    Mixture empty;
    empty.addComponent(ethanolC, 1e-12);
    EXPECT_EQ(empty.getNumPureComponent(), 0);
}

TEST_F(MixtureTest, ABasisOfZeroOrBelowIsOne) {
    Mixture m;
    // NaN compares false with every number, so a plain test for "zero or below" would let it
    // through; it needs its own case.
    for (double basis : {0.0, -3.0, std::nan("")}) {
        m.setMoleBasis(basis);
        EXPECT_EQ(m.getMoleBasis(), 1) << basis;
    }
}

TEST_F(MixtureTest, CopiesAreDeepAndCountTheirHandles) {
    Mixture original = halfAndHalf();
    PureComponentData* data = Materials::Instance()->GetPureComponentData(1);
    // Taken after the original exists, so the later differences count just the handles that the
    // copy holds.
    const int uses = data->getUseCount();
    {
        Mixture copy = original;
        EXPECT_EQ(data->getUseCount(), uses + 1);
        // Changing the copy's entries and phase must not show in the original; assigning the
        // original back must then discard the nitrogen and restore the phase.
        copy.addComponent(nitrogenC, 1);
        copy.setPhase(VAPOR);
        EXPECT_EQ(original.getNumPureComponent(), 2);
        EXPECT_EQ(original.getPhase(), LIQUID1);
        copy = original;
        EXPECT_EQ(copy.getNumPureComponent(), 2);
        EXPECT_EQ(copy.getPhase(), LIQUID1);
    }
    // Back to the starting count once the copy is destroyed, so the assignment inside the block
    // neither leaked a handle on ethanol nor released one too many.
    EXPECT_EQ(data->getUseCount(), uses);

    Array<Composition> list = original.getCompositionList();
    ASSERT_EQ(list.getSize(), 2);
    EXPECT_EQ(*list[0].getComponent() == ethanolC, 1);
    EXPECT_TRUE(list[0] == *original.getCompositions()[0]);
    // The next double above 0.5 differs by 2^-53, which a comparison with a tolerance would miss.
    // The change stays in the list, because the original still holds 0.5.
    list[0].setMoleFraction(std::nextafter(0.5, 1.0));
    EXPECT_FALSE(list[0] == *original.getCompositions()[0]);  // bit-equal fractions only
    EXPECT_FALSE(list[1] == *original.getCompositions()[0]);
}

TEST_F(MixtureTest, RemovingLeavesTheOthersInOrder) {
    Mixture m = halfAndHalf();
    m.addComponent(nitrogenC, 1);
    // The returned array holds what remains, not what was taken out: ethanol, water, nitrogen
    // becomes ethanol, nitrogen.
    Array<Composition*> rest = m.removeComponent(waterC);
    ASSERT_EQ(rest.getSize(), 2);
    EXPECT_EQ(*rest[0]->getComponent() == ethanolC, 1);
    EXPECT_EQ(*rest[1]->getComponent() == nitrogenC, 1);
    m.removeAllComponents();
    EXPECT_EQ(m.getNumPureComponent(), 0);
}

TEST_F(MixtureTest, AnEntryOutOfRangeIsReportedAndGivesNull) {
    Mixture m = halfAndHalf();
    EXPECT_EQ(*m.getComponent(1) == waterC, 1);
    EXPECT_TRUE(messages.empty());
    // Index 2 is one past the end of a mixture of two, the nearest invalid value. Each bad lookup
    // adds one message, and the count is asserted before the text is indexed.
    EXPECT_EQ(m.getComponent(2), nullptr);
    EXPECT_EQ(m.getComponent(-1), nullptr);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0], L"Element is out of bounds: j = 2NumPureComponent = 2");
    EXPECT_EQ(m.getMoleFraction(5), 0);
    EXPECT_EQ(m.getMassFraction(5), 0);
    EXPECT_EQ(m.getVolumeFraction(5, 300, 101325), 0);
}

TEST_F(MixtureTest, MassFractionsAndTheirZeroWeightGuard) {
    Mixture m = halfAndHalf();
    const double mw = (kEthanolMolecularWeight + kWaterMolecularWeight) / 2;
    // A mass fraction is x·M divided by the mixture's molecular weight. It can be asked for by
    // component or by index; index 1 is water, the second one added.
    EXPECT_PRED2(nearlyEqual, m.getMassFraction(ethanolC), kEthanolMolecularWeight * 0.5 / mw);
    EXPECT_PRED2(nearlyEqual, m.getMassFraction(1), kWaterMolecularWeight * 0.5 / mw);
    EXPECT_EQ(m.getMassFraction(nitrogenC), 0);

    // Components without weight: mass-weighted sums give 0, not NaN.
    ComponentRows weightless(9, L"Weightless");
    weightless.constant(qxm::property::kMolecularWeight, 0);
    PureComponent none = stored(weightless);
    Mixture w;
    w.addComponent(none, 1);
    EXPECT_EQ(w.getMolecularWeight(), 0);
    EXPECT_EQ(w.getMassFraction(none), 0);
    EXPECT_EQ(w.getMassFraction(0), 0);
    EXPECT_EQ(w.getViscosity(300), 0);
    EXPECT_EQ(w.getBOD(), 0);
}

TEST_F(MixtureTest, VapourAndSolidDensitiesInvertTheMolarVolumes) {
    Mixture vapour = halfAndHalf();
    vapour.setPhase(VAPOR);
    // The ideal-gas law P/(R·T) with R = 8314.4 J/(kmole K) gives about 0.0687 kmole per cubic
    // metre; the composition does not enter.
    EXPECT_PRED2(nearlyEqual, vapour.getDensity(350, 2e5), 2e5 / 8314.4 / 350);

    // A component without a positive density is skipped, the others not renormalised.
    ComponentRows salt(7, L"Salt");
    salt.constant(qxm::property::kMolecularWeight, 58.44)
        .constant(qxm::property::kFixedSolidDensity, 2, L"kmole/Cubic m");
    ComponentRows odd(8, L"Odd");
    // A first parameter of -1 with the rest zero yields a negative density, which the assertion
    // below confirms; without it the skipping of a component would go untested.
    odd.constant(qxm::property::kMolecularWeight, 10)
        .parameterSet(qxm::property::kSolidMolarVolumeParameters, {-1, 0, 0, 0, 0},
                      qxm::property::kSolidMolarVolumeUnits, {L"Cubic m/kmole", L"K"});
    PureComponent saltC = stored(salt);
    PureComponent oddC = stored(odd);
    const Mixture solid = mixtureOf({{saltC, 1}, {oddC, 1}}, SOLID);
    ASSERT_LT(oddC.getDensity(300, SOLID, 101325), 0);
    // Only salt counts: 1/(0.5/2) = 4. Renormalising its fraction to 1 would give 2 instead. The
    // volume fractions follow as x·(mixture density)/(component density), so salt gets 0.5·4/2 = 1
    // and the skipped component 0.
    EXPECT_PRED2(nearlyEqual, solid.getDensity(300, 101325), 1 / (0.5 / 2));
    EXPECT_EQ(solid.getVolumeFraction(1, 300, 101325), 0);
    EXPECT_PRED2(nearlyEqual, solid.getVolumeFraction(0, 300, 101325), 0.5 * 4 / 2);

    // With no entries the sum of volumes is zero, and its inverse would be infinite. An empty
    // vapour gives 0 as well, although the ideal-gas law alone would give about 0.04 here.
    EXPECT_EQ(Mixture().getDensity(300, 101325), 0);
    Mixture emptyVapour;
    emptyVapour.setPhase(VAPOR);
    EXPECT_EQ(emptyVapour.getDensity(300, 101325), 0);
}

// Water and nitrogen as a vapour, from their ideal-gas heat capacities and vapour
// viscosities and conductivities, while each component's own phase stays as it was.
TEST_F(MixtureTest, PhaseDependentRulesUseTheMixturePhaseAndRestoreEachComponents) {
    PureComponent w =
        stored(water(4).correlation(kWaterIdealGasHeatCapacity).correlation(kWaterVapourViscosity));
    PureComponent n = stored(nitrogen(5)
                                 .correlation(kNitrogenIdealGasHeatCapacity)
                                 .correlation(kNitrogenVapourViscosity));
    // Both phases differ from the mixture's VAPOR on purpose: a rule that read the component's own
    // phase, or switched it without switching it back, would show.
    w.setPHASE(LIQUID1);
    n.setPHASE(SOLID);
    const Mixture m = mixtureOf({{w, 1}, {n, 3}}, VAPOR);  // water 0.25, nitrogen 0.75

    const double T = 400;
    const double cp = 0.25 * dippr100(kWaterIdealGasHeatCapacity, T) +
                      0.75 * dippr107(kNitrogenIdealGasHeatCapacity, T);
    EXPECT_PRED2(nearlyEqual, m.getHeatCapacity(T), cp);
    EXPECT_EQ(w.getPHASE(), LIQUID1);
    EXPECT_EQ(n.getPHASE(), SOLID);

    const double mw = 0.25 * kWaterMolecularWeight + 0.75 * kNitrogenMolecularWeight;
    const double ww = 0.25 * kWaterMolecularWeight / mw, wn = 0.75 * kNitrogenMolecularWeight / mw;
    // Viscosity is weighted by mass fractions, unlike the heat capacity above, which uses mole
    // fractions.
    EXPECT_PRED2(
        nearlyEqual, m.getViscosity(T),
        ww * dippr102(kWaterVapourViscosity, T) + wn * dippr102(kNitrogenVapourViscosity, T));
    EXPECT_EQ(w.getPHASE(), LIQUID1);
    // The value is not checked; the call is here for the phases read after it.
    m.getThermalConductivity(T);
    EXPECT_EQ(w.getPHASE(), LIQUID1);
    EXPECT_EQ(n.getPHASE(), SOLID);

    // A component's share of the phase values.
    EXPECT_PRED2(nearlyEqual, m.getComponentHeatCapacity(w, T), 0.25 * cp);
    // Ethanol is not in this mixture, and the whole mixture's value comes back, not zero. The
    // density below does the same, while for a present component it gives the mole fraction
    // divided by the mixture's density.
    EXPECT_PRED2(nearlyEqual, m.getComponentHeatCapacity(ethanolC, T), cp);
    const double density = m.getDensity(T, 101325);
    EXPECT_PRED2(nearlyEqual, m.getComponentDensity(n, T, 101325), 0.75 / density);
    EXPECT_PRED2(nearlyEqual, m.getComponentDensity(ethanolC, T, 101325), density);
}

// The unequal molecular weights tell the two weightings apart. With mass fractions 0.5·10/20 =
// 0.25 and 0.75 the oxygen demand is 3.5, where mole fractions would give 3; the heating value
// uses mole fractions and gives 200, where mass fractions would give 250.
TEST_F(MixtureTest, SumsOfMoleAndMassWeightedComponentValues) {
    ComponentRows a(11, L"A"), b(12, L"B");
    a.constant(qxm::property::kMolecularWeight, 10)
        .constant(qxm::property::kBiochemicalOxygenDemand, 2)
        .constant(qxm::property::kHeatingValue, 100, L"J/kmole");
    b.constant(qxm::property::kMolecularWeight, 30)
        .constant(qxm::property::kBiochemicalOxygenDemand, 4)
        .constant(qxm::property::kHeatingValue, 300, L"J/kmole");
    PureComponent ac = stored(a), bc = stored(b);
    const Mixture m = mixtureOf({{ac, 1}, {bc, 1}});
    EXPECT_PRED2(nearlyEqual, m.getBOD(), 0.25 * 2 + 0.75 * 4);  // mass fractions 1/4, 3/4
    EXPECT_PRED2(nearlyEqual, m.getBTUContent(), 0.5 * 100 + 0.5 * 300);
}

TEST_F(MixtureTest, ActivityCoefficientsAndHenrysConstantsByComponentIdentifier) {
    Mixture m = halfAndHalf();
    // An absent component reads as kNotSet, while a present one starts with an activity
    // coefficient of 1, so callers can tell the two apart.
    EXPECT_EQ(m.getActivityCoefficient(nitrogenC), kNotSet);
    EXPECT_EQ(m.getHenrysConstant(nitrogenC), kNotSet);
    EXPECT_EQ(m.getActivityCoefficient(waterC), 1.0);
    m.setActivityCoefficient(waterC, 1.7);
    m.setHenrysConstant(waterC, 3e5);
    m.setActivityCoefficient(nitrogenC, 9);  // absent: nothing
    EXPECT_EQ(m.getActivityCoefficient(waterC), 1.7);
    EXPECT_EQ(m.getHenrysConstant(waterC), 3e5);
    EXPECT_EQ(m.getActivityCoefficient(ethanolC), 1.0);
    EXPECT_EQ(m.getAliveFraction(300), 1.0);
}

}  // namespace
