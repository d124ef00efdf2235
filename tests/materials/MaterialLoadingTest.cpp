// Materials built from their rows in the materials database, and the registry's copies.

#include <gtest/gtest.h>

#include <dbconnection/CDBConnectionMngr.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../db/StepDatabase.h"
#include "MaterialFixture.h"
#include "MaterialRows.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm::test {
namespace {

constexpr long kWater = 1;
constexpr long kEthanol = 2;
constexpr long kNitrogen = 3;
constexpr long kMixture = 10;
constexpr long kMissing = 99;

class MaterialLoading : public MaterialFixture {
protected:
    MaterialLoading() {
        CMaterialSet::Destroy();
        db.write(water(kWater));
        db.write(ethanol(kEthanol));
        db.write(nitrogen(kNitrogen).text(property::kPhase, L"Gas"));
    }
    ~MaterialLoading() override { CMaterialSet::Destroy(); }

    SchemaDatabase& schema() { return db.schema(); }

    // A mixture material of the rows, with identifier id.
    void mixture(const std::vector<MixtureRow>& rows, long id = kMixture,
                 const std::wstring& name = L"Blend") {
        schema().addMaterial(id, name, 2);
        addMixtureRows(schema(), id, rows);
    }

    static Material loaded(long id, long cellContext = -1) {
        Material m;
        m.createFromMaterialID(id, cellContext);
        return m;
    }
    PureComponent component(long id) { return PureComponent(id); }
};

TEST_F(MaterialLoading, MixtureAmountsAreAbsoluteAndPlacedInTheirPhases) {
    mixture({{kWater, L"liquid", 2}, {kNitrogen, L"GAS", 2}});
    Material m = loaded(kMixture);
    EXPECT_EQ(m.getName(), L"Blend");
    EXPECT_EQ(m.getMaterialID(), kMixture);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(LIQUID1), 0.5);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(VAPOR), 0.5);
    EXPECT_DOUBLE_EQ(m.getMoleFractionInPhase(LIQUID1, component(kWater)), 1);
    EXPECT_DOUBLE_EQ(m.getMoleFractionInPhase(VAPOR, component(kNitrogen)), 1);
    EXPECT_DOUBLE_EQ(m.getMaterialBasis(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialLoading, RowsOfOneComponentAddUpAndNegligibleRowsAreSkipped) {
    // A row without a phase text of its own takes the phase of the row before.
    mixture({{kWater, L"Liquid1", 1},
             {kWater, L"", 3},
             {kNitrogen, L"LIQUID", 0},
             {kEthanol, L"LIQUID", 4}});
    Material m = loaded(kMixture);
    ASSERT_EQ(m.getIDsOfComponentsInPhase(LIQUID1).getSize(), 2);
    EXPECT_DOUBLE_EQ(m.getMoleFraction(component(kWater)), 0.5);
    EXPECT_DOUBLE_EQ(m.getMoleFraction(component(kEthanol)), 0.5);
    EXPECT_EQ(m.getMoleFraction(component(kNitrogen)), 0);
}

TEST_F(MaterialLoading, MassAmountsBecomeMoles) {
    // 18.01528 kg of water and 46.06844 kg of ethanol are one kmole each.
    mixture({{kWater, L"Liquid1", kWaterMolecularWeight, L"kg"},
             {kEthanol, L"Liquid1", kEthanolMolecularWeight, L"kg"}});
    Material m = loaded(kMixture);
    EXPECT_NEAR(m.getMoleFraction(component(kWater)), 0.5, 1e-12);
    EXPECT_NEAR(m.getMolecularWeight(), (kWaterMolecularWeight + kEthanolMolecularWeight) / 2,
                1e-9);
}

// Rows that cannot be placed are left out with a message naming the material and what was
// wrong; the rest of the mixture loads and is registered.
TEST_F(MaterialLoading, RowsThatCannotBePlacedAreLeftOutWithAMessage) {
    struct Case {
        const char* what;
        MixtureRow bad;
        std::wstring expected;
    };
    const Case cases[] = {
        {"first phase names no phase", {kEthanol, L"plasma", 1}, L"\"plasma\""},
        {"component not in the database", {kMissing, L"Liquid1", 1}, L"component 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Materials::Destroy();
        messages.clear();
        const long id = kMixture + static_cast<long>(&c - cases);
        mixture({c.bad, {kWater, L"Liquid1", 1}}, id, L"O'Brien's Mischung ü");
        Material m = loaded(id);
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::wstring text = messages.texts()[0];
        EXPECT_NE(text.find(L"\"O'Brien's Mischung ü\" (" + std::to_wstring(id) + L")"),
                  std::wstring::npos)
            << toUtf8(text);
        EXPECT_NE(text.find(c.expected), std::wstring::npos) << toUtf8(text);
        EXPECT_EQ(m.getNumberOfComponents(), 1);
        EXPECT_DOUBLE_EQ(m.getMoleFraction(component(kWater)), 1);
        EXPECT_NE(Materials::Instance()->GetMaterial(id), nullptr);
    }
}

TEST_F(MaterialLoading, AnAmountInAnUnknownUnitIsReportedByTheConversion) {
    mixture({{kWater, L"Liquid1", 1, L"buckets"}});
    Material m = loaded(kMixture);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"buckets"), std::wstring::npos);
    EXPECT_EQ(m.getNumberOfComponents(), 1);
}

TEST_F(MaterialLoading, AMissingMaterialIsReportedAndNothingIsRegistered) {
    Material m;
    m.setName(L"kept");
    m.createFromMaterialID(kMissing, -1);
    EXPECT_EQ(messages.texts(), std::vector<std::wstring>{L"Could not find material while "
                                                          L"reading process!"});
    EXPECT_EQ(m.getName(), L"kept");
    EXPECT_EQ(Materials::Instance()->GetMaterial(kMissing), nullptr);
}

TEST_F(MaterialLoading, TheSecondLoadIsACopyOfTheRegisteredMaterial) {
    mixture({{kWater, L"Liquid1", 1}});
    Material first = loaded(kMixture);
    // A change in the database is not seen until the material is dropped from the registry.
    addMixtureRows(schema(), kMixture, {{kEthanol, L"Liquid1", 1}});
    Material second = loaded(kMixture);
    EXPECT_EQ(second.getNumberOfComponents(), 1);
    EXPECT_EQ(Materials::Instance()->getNumberOfMaterials(), 1);
    Materials::Instance()->RemoveMaterial(kMixture);
    EXPECT_EQ(loaded(kMixture).getNumberOfComponents(), 2);
}

TEST_F(MaterialLoading, APureComponentIsItsOwnComponentWithTheMasterValues) {
    setMasterColumn(schema(), kNitrogen, L"AvailableTemperature", 25.0);
    setMasterColumn(schema(), kNitrogen, L"AvailableTemperatureUOM", L"C");
    setMasterColumn(schema(), kNitrogen, L"AvailablePressure", 2e5);
    setMasterColumn(schema(), kNitrogen, L"Cost", 2.0);
    setMasterColumn(schema(), kNitrogen, L"CostUOM", L"J/kg");
    schema().setProperty(kNitrogen, property::kMeasuredDensity, 1.25, L"kg/Cubic m");
    Material m = loaded(kNitrogen);
    EXPECT_EQ(m.getName(), L"Nitrogen");
    EXPECT_DOUBLE_EQ(m.getTemperature(), 298.15);
    EXPECT_DOUBLE_EQ(m.getPressure(), 2e5);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(VAPOR), 1);
    EXPECT_DOUBLE_EQ(m.getMoleFraction(component(kNitrogen)), 1);
    // Per mass becomes per mole with the material's molecular weight.
    EXPECT_NEAR(m.getCost(), 2.0 * kNitrogenMolecularWeight, 1e-9);
    EXPECT_NEAR(m.getMeasuredDensity(), 1.25 / kNitrogenMolecularWeight, 1e-12);
}

TEST_F(MaterialLoading, KindsWithoutComponentsAreRegisteredWithTheirMasterValues) {
    schema().addMaterial(20, L"Steam", 4);
    schema().addMaterial(21, L"Pseudo", 5);
    // Every master column null but the identifier: no name, no kind.
    schema().execute(L"INSERT INTO [Material] ([MaterialID]) VALUES (22)");
    for (long id : {20L, 21L, 22L}) {
        Material m = loaded(id);
        EXPECT_EQ(m.getNumberOfComponents(), 0);
        EXPECT_EQ(m.getCost(), 0);
        EXPECT_EQ(m.getMeasuredDensity(), 0);
        EXPECT_EQ(m.getTemperature(), CAmbientConditions::Instance()->getTemperature());
        EXPECT_NE(Materials::Instance()->GetMaterial(id), nullptr);
    }
    EXPECT_EQ(Materials::Instance()->GetMaterial(20)->getName(), L"Steam");
    EXPECT_EQ(Materials::Instance()->GetMaterial(22)->getName(), L"");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaterialLoading, SizeRowsAreConvertedNormalisedAndMerged) {
    addSizeRows(schema(), kEthanol, {{0, 1, 1, L"mm"}, {1, 2, 3, L"mm"}});
    Material reader;
    const Array<SizeDistributionElement> sizes = reader.readSizeDistribution(kEthanol, SOLID);
    ASSERT_EQ(sizes.getSize(), 2);
    EXPECT_DOUBLE_EQ(sizes[1].lowerLimit, 0.001);
    EXPECT_DOUBLE_EQ(sizes[1].upperLimit, 0.002);
    EXPECT_DOUBLE_EQ(sizes[0].massFraction, 0.25);
    EXPECT_DOUBLE_EQ(sizes[1].massFraction, 0.75);

    // A pure component's rows join its own phase; a mixture's join its solid.
    EXPECT_EQ(loaded(kEthanol).getPhaseSizeDistribution(LIQUID1).getSize(), 2);
    mixture({{kEthanol, L"Liquid1", 1}});
    addSizeRows(schema(), kMixture, {{0, 1, 1, L"m"}});
    const Material blend = loaded(kMixture);
    EXPECT_EQ(blend.getPhaseSizeDistribution(SOLID).getSize(), 1);
    EXPECT_EQ(blend.getPhaseSizeDistribution(LIQUID1).getSize(), 0);
}

// The step databases are files in the project's folder. Against a server the materials stay
// there and the project is a folder of files, as a team that shares its materials works.
class CellLoading : public MaterialLoading {
protected:
    static constexpr unsigned int kStep = 4;
    static constexpr long kCell = 30;

    CellLoading() {
        schema().addMaterial(kCell, L"Yeast", 3);
        addMixtureRows(schema(), kCell, {{kWater, L"", 3}, {kEthanol, L"", 1}});
        if (schema().onServer()) {
            projectFolder_.emplace();
            const auto project = projectFolder_->file("project.db");
            createDatabase("project", project);
            CDBConnectionMngr::Instance()->SetProjectPath(fromUtf8(project.string()));
        }
    }
    // The manager lets the step databases go before their folder does.
    ~CellLoading() override { CDBConnectionMngr::Instance()->CloseDatabases(); }
    void cellPhase(const std::wstring& phase) { addCellType(stepPath(), kCell, phase); }

private:
    std::wstring stepPath() {
        if (!projectFolder_) return stepDatabase(schema(), kStep);
        const auto step = projectFolder_->file("steps/step" + std::to_string(kStep) + ".db");
        if (!std::filesystem::exists(step)) {
            std::filesystem::create_directories(step.parent_path());
            createDatabase("step", step);
        }
        return fromUtf8(step.string());
    }

    std::optional<TempDir> projectFolder_;
};

TEST_F(CellLoading, WithoutAStepACellMaterialIsNotRegistered) {
    Material m = loaded(kCell);
    EXPECT_EQ(m.getName(), L"Yeast");
    EXPECT_EQ(m.getNumberOfComponents(), 0);
    EXPECT_EQ(Materials::Instance()->GetMaterial(kCell), nullptr);
}

TEST_F(CellLoading, TheStepPlacesTheComponentsInItsCellPhase) {
    cellPhase(L"Cell2");
    Material m = loaded(kCell, kStep);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(CELL2), 1);
    EXPECT_DOUBLE_EQ(m.getMoleFractionInPhase(CELL2, component(kWater)), 0.75);
    EXPECT_NE(Materials::Instance()->GetMaterial(kCell), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CellLoading, ACellPhaseThatIsNeitherIsReported) {
    // First a step without a cell type for the material, then one with a liquid phase.
    for (const std::wstring phase : {L"", L"liquid1"}) {
        SCOPED_TRACE(toUtf8(phase));
        Materials::Destroy();
        messages.clear();
        if (!phase.empty()) cellPhase(phase);
        Material m = loaded(kCell, kStep);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find(L"\"Yeast\" (30)"), std::wstring::npos);
        EXPECT_NE(messages.texts()[0].find(L"\"" + phase + L"\""), std::wstring::npos)
            << toUtf8(messages.texts()[0]);
        EXPECT_EQ(m.getNumberOfComponents(), 0);
    }
}

TEST_F(MaterialLoading, AUtilityOfAComponentIsNamedAfterItAndNotRegistered) {
    Material m;
    m.setMaterialID(77);
    m.createUtilityFromComponentID(kNitrogen, L"ignored");
    EXPECT_EQ(m.getName(), L"Nitrogen");
    EXPECT_EQ(m.getMaterialID(), 77);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(VAPOR), 1);
    EXPECT_EQ(Materials::Instance()->GetMaterial(kNitrogen), nullptr);
}

}  // namespace
}  // namespace qxm::test
