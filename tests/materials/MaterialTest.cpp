/*
 * Checks that a Material keeps its phase fractions, component lists, basis, conditions and
 * identifiers consistent as its content changes. The tests start from an empty Material or from
 * components that the fixture has stored, and change it through additions, whole phases or direct
 * access to a phase's mixture. An addition is weighed against the material basis, the moles the
 * present content stands for, so the basis is set before adding to content already held. Rejected
 * input is checked as closely as accepted input, since it must leave the earlier state or a
 * defined fallback behind.
 */
#include <cmath>

#include "Closeness.h"
#include "MaterialFixture.h"
#include "qxmaterial/materials/Material.h"

namespace {

using namespace qxm::test;

class MaterialTest : public MaterialFixture {
protected:
    // The arguments are the component identifiers; the 3 of nitrogen comes back from
    // getIDsOfComponentsInPhase below.
    PureComponent a = stored(ethanol(1));
    PureComponent b = stored(water(2));
    PureComponent c = stored(nitrogen(3));

    // A in LIQUID1 and B in VAPOR, one mole each.
    Material liquidAndVapour() { return materialOf({{a, 1, LIQUID1}, {b, 1, VAPOR}}); }
};

TEST_F(MaterialTest, ANewMaterialIsEmptyAtAmbientConditions) {
    Material m;
    EXPECT_EQ(m.getNumberOfPhases(), 0);
    EXPECT_EQ(m.getNumberOfComponents(), 0);
    EXPECT_EQ(m.getTemperature(), 298.0);
    EXPECT_EQ(m.getPressure(), 110325.0);
    EXPECT_EQ(m.getMolecularWeight(), 0);
    // Even an empty material has an object for each phase, and both that object and its mixture
    // carry the phase of their slot.
    for (int i = 0; i < qxm::kPhaseCount; ++i) {
        const PHASE ph = static_cast<PHASE>(i);
        ASSERT_NE(m.getPhase(ph), nullptr);
        EXPECT_EQ(m.getPhase(ph)->getPhase(), ph);
        EXPECT_EQ(m.getPhase(ph)->getMixture()->getPhase(), ph);
    }
}

TEST_F(MaterialTest, ComponentsAddedToPhasesSetThePhaseFractions) {
    Material m;
    m.setMaterialBasis(1);
    m.addPureComponentToPhaseInMaterial(LIQUID1, a, 1);
    // The basis was already 1, yet the fraction is 1 and not 0.5: with nothing held, the first
    // addition is the whole material.
    EXPECT_EQ(m.getNumberOfPhases(), 1);
    EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1);
    EXPECT_EQ(m.getMoleFraction(a), 1);
    EXPECT_EQ(m.getMaterialBasis(), 1);
    // No new basis is needed here: one mole held plus one added gives 1/2 for each phase.
    m.addPureComponentToPhaseInMaterial(VAPOR, b, 1);
    EXPECT_EQ(m.getNumberOfPhases(), 2);
    EXPECT_EQ(m.getPhaseFraction(LIQUID1), 0.5);
    EXPECT_EQ(m.getPhaseFraction(VAPOR), 0.5);
    EXPECT_EQ(m.getPhaseFraction(*m.getPhase(VAPOR)), 0.5);
    EXPECT_EQ(m.getMoleFraction(a), 0.5);
    EXPECT_EQ(m.getMoleFractionInPhase(VAPOR, b), 1);
    EXPECT_EQ(m.getMoleFractionInPhase(SOLID, b), 0);
    EXPECT_PRED2(nearlyEqual, m.getMolecularWeight(),
                 0.5 * kEthanolMolecularWeight + 0.5 * kWaterMolecularWeight);

    // Two more moles of A on the basis of the two held.
    m.setMaterialBasis(2);
    // On a basis of 2 each phase holds 0.5 * 2 = 1 mole, so the liquid becomes 3 of 4 moles and
    // the vapour stays at 1 of 4.
    m.addPureComponentToPhaseInMaterial(LIQUID1, a, 2);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(LIQUID1), 0.75);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(VAPOR), 0.25);

    // Withdrawing all of B empties the vapour; more than is held is limited to it.
    m.setMaterialBasis(4);
    // The vapour holds 0.25 * 4 = 1 mole, so only 1 of the 10 is taken and the 3 moles left are
    // all liquid.
    m.addPureComponentToPhaseInMaterial(VAPOR, b, -10);
    // The entry itself goes; it does not stay behind with a fraction of zero.
    EXPECT_EQ(m.getPhase(VAPOR)->getMixture()->getNumPureComponent(), 0);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(LIQUID1), 1);
    EXPECT_EQ(m.getPhaseFraction(VAPOR), 0);
    EXPECT_EQ(m.getNumberOfPhases(), 1);
}

TEST_F(MaterialTest, AmountsThatAddNothingChangeNothing) {
    // NaN and the not-set value 1e35 have to be turned away before any arithmetic, or they would
    // spread into every fraction.
    for (double amount : {0.0, std::nan(""), 1e35}) {
        Material m = liquidAndVapour();
        m.setMaterialBasis(2);
        m.addPureComponentToPhaseInMaterial(SOLID, c, amount);
        m.addPureComponentToPhaseInMaterial(SOLID, a, -1);  // A is not in SOLID
        EXPECT_EQ(m.getNumberOfPhases(), 2) << amount;
        EXPECT_EQ(m.getPhaseFraction(SOLID), 0) << amount;
        EXPECT_EQ(m.getPhaseFraction(LIQUID1), 0.5) << amount;
        // A rejected amount must not count towards the basis either, or the next addition would be
        // weighed wrongly.
        EXPECT_EQ(m.getMaterialBasis(), 2) << amount;
    }
}

TEST_F(MaterialTest, APhaseOutsideTheSixIsReportedAndChangesNothing) {
    Material m = liquidAndVapour();
    m.setMaterialBasis(2);
    // The first value past the last phase, one below the first, and one far outside.
    for (int bad : {6, -1, 1000}) {
        const PHASE ph = static_cast<PHASE>(bad);
        m.addPureComponentToPhaseInMaterial(ph, c, 1);
        EXPECT_EQ(m.getPhase(ph), nullptr);
        EXPECT_EQ(m.getPhaseFraction(ph), 0);
        m.setPhaseFraction(ph, 0.3);
        m.normalizePhaseFractions(ph, 1);
        EXPECT_EQ(m.getCompositionListInPhase(ph).getSize(), 0);
        EXPECT_EQ(m.getIDsOfComponentsInPhase(ph).getSize(), 0);
        EXPECT_EQ(m.getPhaseSizeDistribution(ph).getSize(), 0);
    }
    // One message for each of the three values: the addition reports, while the getters and
    // setters in the loop stay silent.
    ASSERT_EQ(messages.texts().size(), 3u);
    EXPECT_EQ(messages.texts()[0],
              L"Could not find PHASE 6 while adding componentNitrogen to mixture");
    EXPECT_EQ(m.getPhaseFraction(LIQUID1), 0.5);
    EXPECT_EQ(m.getPhaseFraction(VAPOR), 0.5);
    EXPECT_EQ(m.getNumberOfComponents(), 2);
    EXPECT_EQ(m.getMaterialBasis(), 2);
}

TEST_F(MaterialTest, TheBasisIgnoresNegativeValues) {
    Material m;
    m.setMaterialBasis(3);
    m.setMaterialBasis(-3);
    EXPECT_EQ(m.getMaterialBasis(), 3);
    // Zero is accepted, so only values below it leave the old basis in place.
    m.setMaterialBasis(0);
    EXPECT_EQ(m.getMaterialBasis(), 0);
}

TEST_F(MaterialTest, ComponentListsFollowThePhaseOrder) {
    // B a second time in CELL1.
    const Material m = materialOf({{b, 1, VAPOR}, {c, 1, SOLID}, {b, 1, CELL1}});
    Array<PureComponent> list = m.getPureComponentList();
    ASSERT_EQ(list.getSize(), 2);
    EXPECT_EQ(list[0] == c, 1);  // SOLID is listed before VAPOR
    EXPECT_EQ(list[1] == b, 1);
    EXPECT_EQ(m.getNumberOfComponents(), 2);
    EXPECT_EQ(m.getNamesOfComponentsInPhase(VAPOR)[0], L"Water");
    EXPECT_EQ(m.getIDsOfComponentsInPhase(SOLID)[0], 3);
    EXPECT_EQ(m.getCompositionListInPhase(CELL1).getSize(), 1);
}

TEST_F(MaterialTest, CountersNumberStreamsAndContents) {
    Material first, second, contents;
    // The counters are shared by all materials, so resetting them through one object also restarts
    // the numbering for the others.
    first.initializeCounters();
    first.setStreamID();
    second.setStreamID();
    contents.setContentsID();
    EXPECT_EQ(first.getMaterialID(), 1);
    EXPECT_EQ(second.getMaterialID(), 2);
    // Contents have a counter of their own: this is 1 although two streams have been numbered.
    EXPECT_EQ(contents.getMaterialID(), 1);
    Material::initializeStreamCounter(40);
    first.setStreamID();
    EXPECT_EQ(first.getMaterialID(), 40);
    // The counters outlive this test; without the reset the next stream would go on from 40.
    Material::initializeCounters();
}

TEST_F(MaterialTest, ConditionsFallBackToTheAmbientValues) {
    Material m;
    m.setCondition(350, 2e5);
    // Zero is kept when set as a pressure alone, whereas setCondition below replaces it by the
    // ambient value.
    m.setPressure(0);
    EXPECT_EQ(m.getPressure(), 0);
    m.setPressure(-1);
    EXPECT_EQ(m.getPressure(), 110325.0);
    m.setCondition(0, 0);
    EXPECT_EQ(m.getTemperature(), 298.0);
    EXPECT_EQ(m.getPressure(), 110325.0);
    m.setCondition(1e35, std::nan(""));
    EXPECT_EQ(m.getTemperature(), 298.0);
    EXPECT_EQ(m.getPressure(), 110325.0);
    m.setTemperature(320);
    // The fallback is the ambient temperature, not the 320 set just before.
    m.setTemperature(-4);
    EXPECT_EQ(m.getTemperature(), 298.0);
    m.setPressure(1e35);
    EXPECT_EQ(m.getPressure(), 110325.0);
}

TEST_F(MaterialTest, ACopyHasItsOwnPhases) {
    Material original = liquidAndVapour();
    original.setName(L"Feed");
    original.setMeasuredDensity(800);
    original.setCondition(310, 1.5e5);
    Material copy(original);
    EXPECT_EQ(copy.getName(), L"Feed");
    EXPECT_EQ(copy.getNumberOfPhases(), 2);
    EXPECT_EQ(copy.getMeasuredDensity(), 800);
    EXPECT_EQ(copy.getTemperature(), 310);
    EXPECT_EQ(copy.getMoleFraction(a), 0.5);
    EXPECT_PRED2(nearlyEqual, copy.getMolecularWeight(), original.getMolecularWeight());

    // Changing the copy's phases leaves the original's alone, and the present-phase list
    // is the copy's own (its sums see the copy's content).
    copy.getPhase(LIQUID1)->getMixture()->removeAllComponents();
    // Emptying the mixture directly bypasses the material, so its fraction and its list of present
    // phases are brought into line by hand.
    copy.setPhaseFraction(LIQUID1, 0);
    copy.countPhasesPresent();
    EXPECT_EQ(copy.getMoleFraction(a), 0);
    EXPECT_EQ(original.getMoleFraction(a), 0.5);
    EXPECT_EQ(original.getNumberOfPhases(), 2);

    Material assigned;
    assigned = original;
    // Self-assignment must not clear the phases before copying from them.
    assigned = assigned;
    EXPECT_EQ(assigned.getMoleFraction(a), 0.5);
    // The source is emptied after the assignment, which would show in the target if the two shared
    // a mixture.
    original.getPhase(LIQUID1)->getMixture()->removeAllComponents();
    EXPECT_EQ(assigned.getMoleFraction(a), 0.5);
}

TEST_F(MaterialTest, SettingAPhaseOfAnEmptyMaterialMakesItTheWholeMaterial) {
    ThermoPhase vapour(VAPOR);
    vapour.getMixture()->addComponent(c, 1);
    Material m;
    m.setPhase(vapour);
    EXPECT_EQ(m.getPhaseFraction(VAPOR), 1);
    EXPECT_EQ(m.getNumberOfPhases(), 1);
    EXPECT_PRED2(nearlyEqual, m.getMolecularWeight(), kNitrogenMolecularWeight);

    // A material with phases keeps its fractions.
    Material two = liquidAndVapour();
    // The nitrogen replaces the water in the vapour, but the phase keeps its half of the material.
    two.setPhase(vapour);
    EXPECT_EQ(two.getPhaseFraction(VAPOR), 0.5);
    EXPECT_EQ(two.getMoleFractionInPhase(VAPOR, c), 1);
}

TEST_F(MaterialTest, MeasuredValuesIgnoreTheNotSetValue) {
    Material m;
    m.setMeasuredDensity(800);
    m.setMeasuredDensity(1e35);
    EXPECT_EQ(m.getMeasuredDensity(), 800);
    // Zero counts as a measured value and overwrites the 800, unlike 1e35 and NaN.
    m.setMeasuredDensity(0);
    EXPECT_EQ(m.getMeasuredDensity(), 0);
    m.setMeasuredViscosity(0.001);
    m.setMeasuredHeatCapacity(std::nan(""));
    EXPECT_EQ(m.getMeasuredViscosity(), 0.001);
    EXPECT_EQ(m.getMeasuredHeatCapacity(), 0);
}

}  // namespace
