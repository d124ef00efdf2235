/*
 * Checks the small value types beneath a material: ThermoState, which holds temperature and
 * pressure and falls back on the shared ambient conditions, the naming of phases, and ThermoPhase,
 * which owns a mixture and a size distribution. Most cases concern what is copied and what is kept
 * in step, above all the phase stored both in a ThermoPhase and in its mixture.
 */
#include <cmath>
#include <limits>

#include "MaterialFixture.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/materials/ThermoPhase.h"
#include "qxmaterial/materials/ThermoState.h"

namespace {

using namespace qxm::test;

class ThermoStateTest : public MaterialFixture {};

TEST_F(ThermoStateTest, MissingOrNonPhysicalValuesBecomeTheAmbientOnes) {
    // Must come before the state is constructed, since a state takes the ambient values at that
    // moment and does not follow them later.
    CAmbientConditions::Instance()->setAmbient(300, 100000);
    ThermoState fresh;
    EXPECT_EQ(fresh.getTemperature(), 300);
    EXPECT_EQ(fresh.getPressure(), 100000);

    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // The first pair names the type for the whole list; the bare braces after it could not be
    // deduced on their own.
    for (auto [T, P] : {std::pair{0.0, 0.0}, {-5.0, -1.0}, {1e35, 1e35}, {nan, nan}, {inf, inf}}) {
        ThermoState s;
        // Valid values go in first, so the check shows that bad input replaces them with the
        // ambient ones instead of leaving them in place.
        s.initialize(350, 2e5);
        s.initialize(T, P);
        EXPECT_EQ(s.getTemperature(), 300) << T;
        EXPECT_EQ(s.getPressure(), 100000) << P;
    }
    ThermoState s;
    s.initialize(350, 2e5);
    EXPECT_EQ(s.getTemperature(), 350);
    EXPECT_EQ(s.getPressure(), 2e5);
    // Looser than initialize, which turns 0 and -1 into the ambient pressure; here NaN is
    // replaced, but zero and negative values are kept. The temperature setter does replace 0.
    s.setPressure(0);
    EXPECT_EQ(s.getPressure(), 0);  // stored as given
    s.setPressure(-2);
    EXPECT_EQ(s.getPressure(), -2);
    s.setPressure(nan);
    EXPECT_EQ(s.getPressure(), 100000);
    s.setTemperature(0);
    EXPECT_EQ(s.getTemperature(), 300);

    // A state keeps its values when the ambient values change.
    CAmbientConditions::Instance()->setAmbient(280, 90000);
    EXPECT_EQ(fresh.getTemperature(), 300);
    ThermoState copy = fresh;
    EXPECT_EQ(copy.getPressure(), 100000);
    // Sets fixed values that depend neither on the ambient conditions nor on what the state held.
    copy.test();
    EXPECT_EQ(copy.getTemperature(), 298.15);
    EXPECT_EQ(copy.getPressure(), 101000.0);
}

TEST(PhaseName, DatabaseNamesOfTheSixPhases) {
    EXPECT_EQ(phaseToName(LIQUID1), L"LIQUID1");
    EXPECT_EQ(phaseToName(LIQUID2), L"LIQUID2");
    EXPECT_EQ(phaseToName(VAPOR), L"VAPOR");
    EXPECT_EQ(phaseToName(SOLID), L"SOLID");
    EXPECT_EQ(phaseToName(CELL1), L"CELL1");
    EXPECT_EQ(phaseToName(CELL2), L"CELL2");
    EXPECT_EQ(phaseToName(static_cast<PHASE>(6)), L"");
    EXPECT_EQ(phaseToName(static_cast<PHASE>(-1)), L"");
}

class ThermoPhaseTest : public MaterialFixture {
protected:
    PureComponent ethanolC = stored(ethanol(1));
};

TEST_F(ThermoPhaseTest, TheMixtureFollowsThePhaseExceptOnAssignment) {
    EXPECT_EQ(ThermoPhase().getPhase(), LIQUID1);
    EXPECT_EQ(ThermoPhase(SOLID).getMixture()->getPhase(), SOLID);

    Mixture vapour;
    vapour.setPhase(VAPOR);
    vapour.addComponent(ethanolC, 1);
    // The phase keeps its default LIQUID1 and imposes it on its mixture, so the VAPOR of the
    // source is lost while its component is kept.
    ThermoPhase fromMixture(vapour);
    EXPECT_EQ(fromMixture.getPhase(), LIQUID1);
    EXPECT_EQ(fromMixture.getMixture()->getPhase(), LIQUID1);
    EXPECT_EQ(fromMixture.getMixture()->getNumPureComponent(), 1);

    ThermoPhase holding(VAPOR);
    holding.setMixture(&vapour);
    holding.setSizeDistribution(Array<SizeDistributionElement>());
    ThermoPhase copy(holding);
    EXPECT_EQ(copy.getPhase(), VAPOR);

    // Assignment keeps the phase of the copied mixture.
    ThermoPhase other(CELL1);
    // Puts the mixture out of step with its phase, so that the assignment below can be seen to
    // copy both as they are. Either setPhase or setMixture on the target brings them back
    // together.
    other.getMixture()->setPhase(SOLID);
    ThermoPhase target(LIQUID2);
    target = other;
    EXPECT_EQ(target.getPhase(), CELL1);
    EXPECT_EQ(target.getMixture()->getPhase(), SOLID);
    target.setPhase(CELL2);
    EXPECT_EQ(target.getMixture()->getPhase(), CELL2);
    target.setMixture(&vapour);
    EXPECT_EQ(target.getMixture()->getPhase(), CELL2);
    // A null pointer leaves the current mixture in place, with its one component.
    target.setMixture(nullptr);
    EXPECT_EQ(target.getMixture()->getNumPureComponent(), 1);

    // Phases compare by kind only.
    EXPECT_TRUE(ThermoPhase(VAPOR) == holding);
    EXPECT_FALSE(ThermoPhase(SOLID) == holding);
}

TEST_F(ThermoPhaseTest, SizeDistributionAndCoefficientsAreThePhasesOwn) {
    ThermoPhase p(SOLID);
    Array<SizeDistributionElement> d;
    d.add({0, 1e-5, 0.4});
    d.add({1e-5, 2e-5, 0.6});
    p.setSizeDistribution(d);
    // Emptying the source shows that the phase took its own copy of the elements.
    d.removeAll();
    EXPECT_EQ(p.getSizeDistribution().getSize(), 2);
    EXPECT_EQ(p.getSizeDistributionElement(1).massFraction, 0.6);
    EXPECT_EQ(p.getSizeDistributionElement(2).massFraction, 0);  // out of range: a message
    EXPECT_EQ(messages.texts().size(), 1u);

    // The component has to be in the mixture before its coefficients are set, because setting one
    // for an absent component does nothing. The default-constructed component at the end is not in
    // the mixture and so reads as kNotSet.
    p.getMixture()->addComponent(ethanolC, 1);
    p.setActivityCoefficient(ethanolC, 2.5);
    p.setHenrysConstant(ethanolC, 7);
    EXPECT_EQ(p.getActivityCoefficient(ethanolC), 2.5);
    EXPECT_EQ(p.getHenrysConstant(ethanolC), 7);
    EXPECT_EQ(p.getActivityCoefficient(PureComponent()), qxm::kNotSet);
}

}  // namespace
