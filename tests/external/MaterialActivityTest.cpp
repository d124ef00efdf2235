// Activity coefficients and Henry's constants of a material, set directly and obtained from
// the property server (the real one, or a scripted system in the host's connection slot).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ComponentFixture.h"
#include "ExternalSystemFixture.h"
#include "ReferenceComponents.h"
#include "qxmaterial/materials/CAmbientConditions.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm::test {
namespace {

constexpr double kT = 298.15;
constexpr long kWater = 1, kButanol = 2, kEthanol = 3, kChloride = 4;

// 1-Butanol's vapour pressure, DIPPR 101 as the extended equation (Perry's, Table 2-8).
const Correlation kButanolVaporPressure{
    property::kVaporPressureParameters,
    {106.29, -9866.4, 0, 0, -11.655, 1.0832e-17, 6, 183.85, 563.05},
    property::kVaporPressureUnits,
    {L"Pa", L"K"}};

// ln P = A + B/T + C ln T + D T^E with the coefficients as stored (p0, p1, p4, p5, p6).
double dippr101(const Correlation& c, double T) {
    const auto& p = c.values;
    return std::exp(p[0] + p[1] / T + p[4] * std::log(T) + p[5] * std::pow(T, p[6]));
}

// The template's vapour pressures at kT (its water and ethanol lines).
double templateWaterPressure() {
    return std::exp(73.649 - 7258.2 / kT - 7.3037 * std::log(kT) + 4.1653e-6 * kT * kT);
}
double templateEthanolPressure() {
    return std::exp(74.475 - 7164.3 / kT - 7.327 * std::log(kT) + 3.134e-6 * kT * kT);
}

// NRTL of the template's pairs at kT: (water, butanol) for the water share, and
// (ethanol, water) for the ethanol share.
std::pair<double, double> waterButanol(double xWater) {
    return binaryNrtl(xWater, 1406.3287 / kT, 286.9028 / kT, 0.47);
}
std::pair<double, double> ethanolWater(double xEthanol) {
    return binaryNrtl(xEthanol, -0.8009 + 246.18 / kT, 3.4578 - 586.0809 / kT, 0.3);
}

bool sameEntries(const Array<Composition>& a, const Array<Composition>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// A property system that answers every flash with a given split and every property with
// given values, and records what it was sent.
class ScriptedSystem : public ITermoSocetLibExeControl {
public:
    long AttachLibrary(const std::wstring&, bool& attached) override {
        attached = true;
        return 0;
    }
    long Release_Template_() override { return 0; }
    long GetCalculationErrors_(ErrorCounters& counters) override {
        counters.fill(0);
        return 0;
    }
    long Init_Template3_(std::wstring&, std::wstring&, int, long& handle, const std::wstring&,
                         const std::wstring&) override {
        handle = 1;
        return 0;
    }
    long CalcProp_(double, double, std::wstring& x, int, int, int, const std::wstring& names,
                   const std::wstring& property, int, int, const std::wstring&, int, int,
                   const std::wstring&, int, std::wstring& results, int, int, std::wstring&,
                   int& err) override {
        sentNames = names;
        sentFractions = x;
        sentProperty = property;
        OvexComputationInterf::DoubleArrToString(static_cast<int>(values.size()), values.data(),
                                                 results);
        err = 0;
        return 0;
    }
    long CalcEquilibrium_(const std::wstring&, double, double, std::wstring&, int, int,
                          const std::wstring&, const std::wstring&, int, int, double&, double&,
                          double&, double&, double& o5, std::wstring& a1, std::wstring&,
                          std::wstring&, std::wstring&, int, int, std::wstring&,
                          int& err) override {
        o5 = firstLiquidShare;
        OvexComputationInterf::DoubleArrToString(static_cast<int>(firstLiquid.size()),
                                                 firstLiquid.data(), a1);
        err = 0;
        return 0;
    }
    long SwapGlobalPropertySpec_(const std::wstring&, const std::wstring& henrysConstantID,
                                 const std::wstring& chemistryID, int flag, const std::wstring&,
                                 int, int& err) override {
        henrySet = henrysConstantID;
        chemistry = chemistryID;
        chemistryFlag = flag;
        err = 0;
        return 0;
    }

    // The answers.
    double firstLiquidShare = 1;
    std::vector<double> firstLiquid, values;
    // What was sent last.
    std::wstring sentNames, sentFractions, sentProperty, henrySet, chemistry;
    int chemistryFlag = 0;
};

// Water, 1-butanol (known to the system as "BUTANOL"), ethanol and hydrogen chloride in a
// materials database; the material registry and the ambient conditions start fresh.
class MaterialActivity : public ExternalSystemTest {
protected:
    MaterialActivity() {
        Materials::Destroy();
        CAmbientConditions::Destroy();
        host_.materialsPath = db_.path();
        db_.write(water(kWater).correlation(kWaterVaporPressure));
        ComponentRows butanol(kButanol, L"1-Butanol");
        butanol.constant(property::kMolecularWeight, 74.1216).correlation(kButanolVaporPressure);
        db_.write(butanol);
        db_.write(ethanol(kEthanol));
        ComponentRows chloride(kChloride, L"HCl");
        chloride.constant(property::kMolecularWeight, 36.46);
        db_.write(chloride);
        db_.schema().execute(
            L"UPDATE [Material] SET [CASCode] = '7647-01-0' WHERE [MaterialID] = 4");
        Materials::Instance()->SetOrvanePropertiesComponentNames(
            arrayOf<long>({kButanol}), arrayOf<std::wstring>({L"BUTANOL"}));
    }
    ~MaterialActivity() override {
        Materials::Destroy();
        CAmbientConditions::Destroy();
    }

    // A material at 25 °C and one atmosphere made of absolute amounts (kmol), added in turn.
    struct Amount {
        long id;
        double kmol;
        PHASE phase = LIQUID1;
    };
    Material materialOf(std::initializer_list<Amount> amounts) {
        Material m;
        double total = 0;
        for (const Amount& a : amounts) {
            m.setMaterialBasis(total);
            m.addPureComponentToPhaseInMaterial(a.phase, component(a.id), a.kmol);
            total += a.kmol;
        }
        m.setCondition(kT, 101325);
        return m;
    }
    PureComponent component(long id) {
        PureComponent c(id);
        if (id == kButanol) c.setOvexName(L"BUTANOL");
        return c;
    }

    // Puts a scripted system in the host's connection slot.
    ScriptedSystem& scripted() {
        auto system = std::make_shared<ScriptedSystem>();
        host_.externalConnectionSlot() = std::shared_ptr<ITermoSocetLibExeControl>(system);
        return *system;
    }

    double x(const Material& m, long id, PHASE ph = LIQUID1) {
        return m.getMoleFractionInPhase(ph, component(id));
    }
    double gamma(const Material& m, long id, PHASE ph = LIQUID1) {
        return m.getActivityCoefficient(ph, component(id));
    }
    double henry(const Material& m, long id) { return m.getHenrysConstant(LIQUID1, component(id)); }

    MaterialsDatabase db_;
};

TEST_F(MaterialActivity, DirectAccessByComponentIdentifier) {
    Material m = materialOf({{kWater, 1}});
    EXPECT_EQ(gamma(m, kWater), 1.0);
    EXPECT_EQ(henry(m, kWater), 1.0);
    EXPECT_EQ(gamma(m, kEthanol), kNotSet);  // not in the phase
    EXPECT_EQ(gamma(m, kWater, VAPOR), kNotSet);

    m.setActivityCoefficient(LIQUID1, component(kWater), 1.25);
    m.setHenrysConstant(LIQUID1, component(kWater), 3e4);
    m.setActivityCoefficient(LIQUID1, component(kEthanol), 2);  // absent: nothing
    m.setActivityCoefficient(VAPOR, component(kWater), 2);
    EXPECT_EQ(gamma(m, kWater), 1.25);
    EXPECT_EQ(henry(m, kWater), 3e4);
    EXPECT_EQ(gamma(m, kEthanol), kNotSet);
    EXPECT_EQ(m.getNumberOfComponents(), 1);

    // A value that is no phase has no entries.
    const PHASE noPhase = static_cast<PHASE>(6);
    m.setActivityCoefficient(noPhase, component(kWater), 7);
    m.setHenrysConstant(noPhase, component(kWater), 7);
    EXPECT_EQ(m.getActivityCoefficient(noPhase, component(kWater)), kNotSet);
    EXPECT_EQ(m.getHenrysConstant(noPhase, component(kWater)), kNotSet);
    EXPECT_EQ(gamma(m, kWater), 1.25);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MaterialActivity, WaterButanolIsRebuiltFromItsAqueousLiquid) {
    Material m = materialOf({{kWater, 0.7}, {kButanol, 0.3}});
    m.setActivityCoefficient(LIQUID1, L"WATERALC", arrayOf<long>({kWater, kButanol}), L"", 0);

    // The phase is now the water-rich liquid of the split, with its NRTL coefficients.
    const double xWater = x(m, kWater);
    EXPECT_GT(xWater, 0.9);
    EXPECT_NEAR(xWater + x(m, kButanol), 1, 1e-12);
    const auto [gWater, gButanol] = waterButanol(xWater);
    EXPECT_NEAR(gamma(m, kWater), gWater, 1e-5 * gWater);
    EXPECT_NEAR(gamma(m, kButanol), gButanol, 1e-5 * gButanol);
    EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1);
    EXPECT_NEAR(m.getMolecularWeight(), xWater * kWaterMolecularWeight + (1 - xWater) * 74.1216,
                1e-9);
    // The two liquids are in equilibrium: equal activities of water in both.
    auto flash = bridge(arrayOf<std::wstring>({L"WATER", L"BUTANOL"}), arrayOf({0.7, 0.3}));
    flash.calculateEquilibrium3();
    ASSERT_EQ(flash.getL2MoleFraction().getSize(), 2);
    const double xOrganic = flash.getL2MoleFraction()[0];
    EXPECT_NEAR(xWater * gWater, xOrganic * waterButanol(xOrganic).first, 1e-3);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MaterialActivity, TheRebuildKeepsOtherComponentsTheirValuesAndThePhaseFractions) {
    // Ethanol is in the liquid but not asked for; a vapour holds half the material.
    Material m =
        materialOf({{kWater, 0.7}, {kButanol, 0.29}, {kEthanol, 0.01}, {kWater, 1, VAPOR}});
    m.setActivityCoefficient(LIQUID1, component(kEthanol), 2.5);
    m.setHenrysConstant(LIQUID1, component(kButanol), 4e3);
    const double vapourShare = m.getPhaseFraction(VAPOR);
    ASSERT_NEAR(vapourShare, 1 / 2.0, 1e-12);

    m.setActivityCoefficient(LIQUID1, L"WATERALC", arrayOf<long>({kWater, kButanol}), L"", 0);
    const double sent = x(m, kWater) + x(m, kButanol);
    EXPECT_GT(x(m, kWater) / sent, 0.9);
    // Relative to what was sent (the first liquid comes back to six digits).
    EXPECT_NEAR(x(m, kEthanol) / sent, 0.01 / 0.99, 1e-8);
    EXPECT_EQ(gamma(m, kEthanol), 2.5);
    EXPECT_EQ(henry(m, kButanol), 4e3);
    EXPECT_EQ(m.getPhaseFraction(VAPOR), vapourShare);
    EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1 - vapourShare);
    EXPECT_EQ(x(m, kWater, VAPOR), 1);
}

TEST_F(MaterialActivity, OneLiquidOrNoFlashChangesOnlyTheCoefficients) {
    for (const int afterFlash : {0, 1}) {
        Material m = materialOf({{kEthanol, 0.3}, {kWater, 0.7}});
        m.setActivityCoefficient(LIQUID1, L"WATERALC", arrayOf<long>({kEthanol, kWater}), L"",
                                 afterFlash);
        EXPECT_NEAR(x(m, kEthanol), 0.3, 1e-12) << afterFlash;
        const auto [gEthanol, gWater] = ethanolWater(0.3);
        EXPECT_NEAR(gamma(m, kEthanol), gEthanol, 1e-5 * gEthanol) << afterFlash;
        EXPECT_NEAR(gamma(m, kWater), gWater, 1e-5 * gWater) << afterFlash;
    }
    // An empty phase is sent without components and gets nothing.
    Material m = materialOf({{kWater, 1}});
    m.setActivityCoefficient(LIQUID2, L"WATERALC", arrayOf<long>({kWater}), L"", 0);
    EXPECT_EQ(m.getCompositionListInPhase(LIQUID2).getSize(), 0);
    EXPECT_EQ(gamma(m, kWater), 1.0);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MaterialActivity, AFirstIdentifierWithoutShareGivesItsPlaceToTheFirstThatHasOne) {
    ScriptedSystem& system = scripted();
    system.firstLiquidShare = 0.5;
    system.firstLiquid = {0, 0.8, 0.2};  // no ethanol in the first liquid
    system.values = {3, 1.1, 2};
    Material m = materialOf({{kWater, 0.5}, {kButanol, 0.3}, {kEthanol, 0.2}});
    m.setActivityCoefficient(LIQUID1, L"WATERALC", arrayOf<long>({kEthanol, kWater, kButanol}), L"",
                             0);
    EXPECT_EQ(x(m, kEthanol), 0);
    EXPECT_NEAR(x(m, kWater), 0.8, 1e-12);
    EXPECT_NEAR(x(m, kButanol), 0.2, 1e-12);
    EXPECT_EQ(gamma(m, kWater), 1.1);
    EXPECT_EQ(gamma(m, kButanol), 2);
    EXPECT_EQ(m.getNumberOfComponents(), 2);
}

TEST_F(MaterialActivity, IdentifiersOutsideThePhaseAndTheElectrolyteChemistry) {
    ScriptedSystem& system = scripted();
    system.values = {1, 1, 1};
    struct Case {
        long second;
        const wchar_t* chemistry;
    };
    for (const Case c : {Case{kChloride, L"C-1"}, Case{kButanol, L""}}) {
        Material m = materialOf({{kWater, 0.9}, {c.second, 0.1}});
        const Array<long> ids = arrayOf<long>({kWater, kEthanol, c.second});
        const std::wstring second = component(c.second).getOvexName();

        // Ethanol is not in the phase: left out of the activity request...
        m.setActivityCoefficient(LIQUID1, L"WATERALC", ids, L"", 1);
        EXPECT_EQ(system.sentNames, L" $Water$" + second);
        EXPECT_EQ(system.chemistry, c.chemistry);
        EXPECT_EQ(system.chemistryFlag, c.chemistry[0] ? 0 : -1);
        EXPECT_EQ(system.henrySet, L"");

        // ... and sent without a name and a share of 0 in the Henry request.
        m.setHenrysConstant(LIQUID1, L"WATERALC", ids, L"7", L"");
        EXPECT_EQ(system.sentNames, L" $Water$$" + second);
        EXPECT_EQ(system.sentFractions, L" $0.9$0$0.1");
        EXPECT_EQ(system.sentProperty, L"fugacityCoefficient");
        EXPECT_EQ(system.chemistry, c.chemistry);
        EXPECT_EQ(system.henrySet, L"H7");
    }
}

TEST_F(MaterialActivity, HenrysConstantsArePressureTimesFugacityCoefficient) {
    Material m = materialOf({{kWater, 0.7}, {kEthanol, 0.3}});
    m.setHenrysConstant(LIQUID1, L"WATERALC", arrayOf<long>({kWater, kEthanol}), L"", L"IDEAL");
    EXPECT_EQ(henry(m, kWater), 1.0);  // switched off

    // γ·Psat/P times P: the liquid's NRTL coefficient times the template's vapour pressure.
    m.setHenrysConstant(LIQUID1, L"WATERALC", arrayOf<long>({kWater, kEthanol}), L"", L"ideal");
    const auto [gEthanol, gWater] = ethanolWater(0.3);
    EXPECT_NEAR(henry(m, kWater), gWater * templateWaterPressure(), 1e-5 * henry(m, kWater));
    EXPECT_NEAR(henry(m, kEthanol), gEthanol * templateEthanolPressure(),
                1e-5 * henry(m, kEthanol));
    EXPECT_EQ(gamma(m, kWater), 1.0);  // the coefficients stay as they were
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MaterialActivity, WithoutTheServerHenrysConstantsAreTheLiquidVapourPressure) {
    install(QXM_QXTHERMO, "9.9");  // an entry for another version: not installed
    Material m = materialOf({{kWater, 0.7}, {kButanol, 0.3}, {kButanol, 0.5, LIQUID2}});
    m.setActivityCoefficient(LIQUID1, component(kButanol), 3);
    const Array<Composition> before = m.getCompositionListInPhase(LIQUID1);

    m.setActivityCoefficient(LIQUID1, L"WATERALC", arrayOf<long>({kWater, kButanol}), L"", 0);
    EXPECT_TRUE(sameEntries(m.getCompositionListInPhase(LIQUID1), before));
    EXPECT_EQ(gamma(m, kButanol), 3);

    // Raoult's law over the liquids, butanol through LIQUID2 where it is more concentrated;
    // asked for LIQUID2, stored on LIQUID1.
    m.setHenrysConstant(LIQUID2, L"WATERALC", arrayOf<long>({kWater, kButanol}), L"", L"");
    const double xWater = x(m, kWater);
    const double raoult =
        xWater * dippr101(kWaterVaporPressure, kT) + 1.0 * dippr101(kButanolVaporPressure, kT);
    EXPECT_NEAR(henry(m, kButanol), raoult, 1e-9 * raoult);
    EXPECT_EQ(henry(m, kWater), 1.0);  // water is not in LIQUID2: not asked for
    EXPECT_EQ(m.getHenrysConstant(LIQUID2, component(kButanol)), 1.0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(host_.notifications, 0);
}

TEST_F(MaterialActivity, AFailedCalculationLeavesTheMaterialAndFallsBack) {
    Material m = materialOf({{kWater, 0.7}, {kButanol, 0.3}});
    const Array<Composition> before = m.getCompositionListInPhase(LIQUID1);
    m.setActivityCoefficient(LIQUID1, L"NOSUCH", arrayOf<long>({kWater, kButanol}), L"", 0);
    EXPECT_TRUE(sameEntries(m.getCompositionListInPhase(LIQUID1), before));
    EXPECT_EQ(gamma(m, kWater), 1.0);
    EXPECT_FALSE(messages_.empty());  // the bridge's failure messages

    m.setHenrysConstant(LIQUID1, L"NOSUCH", arrayOf<long>({kWater, kButanol}), L"", L"");
    EXPECT_EQ(henry(m, kWater), m.getLiquidVaporPressure(kT, false));
    EXPECT_EQ(henry(m, kButanol), m.getLiquidVaporPressure(kT, false));
}

}  // namespace
}  // namespace qxm::test
