// The mixtures and the cell material of the sample project, read as Materials: their
// amounts in user units become the phases and mole fractions of the summed amounts.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SchemaDatabase.h"
#include "qxmaterial/qxmaterial.h"

namespace {

constexpr double kWater = 18.01528;  // kg/kmol, as the sample stores them
constexpr double kEthanol = 46.06844;
constexpr double kSalt = 58.443;
constexpr double kDryCells = 24.6;

// The sample project: its materials, its preferred models, and step 1 where the project's
// steps are found.
class SampleMaterials : public ::testing::Test {
protected:
    void SetUp() override {
        db.execute(L"BEGIN;\n" +
                   qxm::fromUtf8(qxm::DatabaseSchema::sample(qxm::DatabaseKind::Materials)) +
                   L"\nCOMMIT;");
        qxm::Database project;
        project.Open(qxm::ConnectString::make(db.projectPath(), L""));
        project.Execute(qxm::fromUtf8(qxm::DatabaseSchema::sample(qxm::DatabaseKind::Project)));
        project.Close();
        CPREFERPhysicalPropertyModelsSet::Destroy();
        std::filesystem::create_directory(db.dir() / "steps");
        qxm::DatabaseSchema::create(qxm::DatabaseKind::Step,
                                    (db.dir() / "steps" / "step1.db").wstring(), true);
    }
    void TearDown() override {
        Materials::Destroy();
        CMaterialSet::Destroy();
        CPREFERPhysicalPropertyModelsSet::Destroy();
        CDBConnectionMngr::Instance()->CloseDatabases();
    }
    static Material load(long id, long cellContext = -1) {
        Material m;
        m.createFromMaterialID(id, cellContext);
        return m;
    }
    static double moleFraction(const Material& m, PHASE ph, long componentID) {
        const Array<Composition> entries = m.getCompositionListInPhase(ph);
        for (int i = 0; i < entries.getSize(); ++i)
            if (entries[i].getComponent()->getComponentID() == componentID)
                return m.getMoleFractionInPhase(ph, *entries[i].getComponent());
        return 0;
    }
    qxm::test::SchemaDatabase db;
};

TEST_F(SampleMaterials, AqueousEthanolIsOneLiquidOfItsMassFractions) {
    const Material m = load(20);
    EXPECT_EQ(m.getName(), L"Aqueous ethanol");
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(LIQUID1), 1);
    const double water = 60 / kWater, ethanol = 40 / kEthanol;
    EXPECT_NEAR(moleFraction(m, LIQUID1, 1), water / (water + ethanol), 1e-9);
    EXPECT_NEAR(m.getTemperature(), 298.15, 1e-9) << "25 C";
    EXPECT_NEAR(m.getPressure(), 101325, 1e-6) << "1 atm";
}

TEST_F(SampleMaterials, AirIsAGasOfItsVolumeFractions) {
    const Material m = load(21);
    EXPECT_DOUBLE_EQ(m.getPhaseFraction(VAPOR), 1);
    EXPECT_NEAR(moleFraction(m, VAPOR, 3), 0.7808, 1e-9);
    EXPECT_NEAR(moleFraction(m, VAPOR, 9), 0.2095, 1e-9);
}

TEST_F(SampleMaterials, TheBrineHasSaltCrystalsWithTheirSizeDistribution) {
    const Material m = load(22);
    const double water = 0.8 / kWater, salt = 0.2 / kSalt;
    EXPECT_NEAR(m.getPhaseFraction(LIQUID1), water / (water + salt), 1e-9);
    EXPECT_NEAR(m.getPhaseFraction(SOLID), salt / (water + salt), 1e-9);
    const Array<SizeDistributionElement> sizes = m.getPhaseSizeDistribution(SOLID);
    ASSERT_EQ(sizes.getSize(), 4);
    double total = 0;
    for (int i = 0; i < sizes.getSize(); ++i) total += sizes[i].massFraction;
    EXPECT_NEAR(total, 1, 1e-12);
    EXPECT_NEAR(sizes[3].upperLimit, 500e-6, 1e-15) << "500 micron, in metres";
}

TEST_F(SampleMaterials, TheBrothUsesProcessWaterWithTheDataOfWater) {
    const Material m = load(23);
    EXPECT_GT(m.getPhaseFraction(LIQUID1), 0);
    EXPECT_GT(m.getPhaseFraction(VAPOR), 0) << "the carbon dioxide";
    EXPECT_GT(moleFraction(m, LIQUID1, 1), 0.9) << "process water is component 1";
}

TEST_F(SampleMaterials, TheYeastCellsAreInTheCellPhaseOfStepOne) {
    const Material cells = load(25, 1);
    EXPECT_DOUBLE_EQ(cells.getPhaseFraction(CELL1), 1);
    const double water = 0.7 / kWater, dry = 0.3 / kDryCells;
    EXPECT_NEAR(moleFraction(cells, CELL1, 1), water / (water + dry), 1e-9);
}

TEST_F(SampleMaterials, TheProjectPrefersRackettForLiquidMixtures) {
    std::wstring property = L"liquid mixture density";
    EXPECT_EQ(CPREFERPhysicalPropertyModelsSet::Instance()->getModelName(property), L"Rackett");
}

TEST_F(SampleMaterials, EveryMaterialHasFiniteBulkProperties) {
    for (long id = 1; id <= 25; ++id) {
        SCOPED_TRACE(id);
        const Material m = load(id, id == 25 ? 1 : -1);
        EXPECT_GT(m.getMolecularWeight(), 0);
        EXPECT_GT(m.getDensity(), 0);
        EXPECT_GT(m.getHeatCapacity(), 0);
        EXPECT_TRUE(std::isfinite(m.getViscosity()));
        EXPECT_TRUE(std::isfinite(m.getThermalConductivity()));
    }
}

}  // namespace
