#include <gtest/gtest.h>

#include <dbconnection/CDBConnectionMngr.h>

#include "ClosedDatabaseHost.h"
#include "SchemaDatabase.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::SchemaDatabase;
using Models = CPREFERPhysicalPropertyModelsSet;

// A project whose preference table holds the rows of the test; the singleton starts and
// ends destroyed, so that every test reads the table afresh.
class PreferredModels : public ::testing::Test {
protected:
    PreferredModels() { Models::Destroy(); }
    ~PreferredModels() override { Models::Destroy(); }

    void executeOnProject(const std::wstring& sql) {
        qxm::Database project;
        project.Open(qxm::ConnectString::make(db.projectPath(), L""));
        project.Execute(sql);
    }
    void addPreference(const std::wstring& property, const std::wstring& model) {
        executeOnProject(L"INSERT INTO [PREFER-PhysicalPropertyModels] VALUES ('" + property +
                         L"', '" + model + L"')");
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
};

TEST_F(PreferredModels, PropertiesAreFoundWithoutRegardToCaseAndTheFirstRowWins) {
    addPreference(L"Liquid Mixture Density", L"Rackett");
    addPreference(L"Viscosity", L"Ideal");
    addPreference(L"LIQUID MIXTURE DENSITY", L"Ideal");
    Models* models = Models::Instance();
    EXPECT_EQ(models->getModelName(L"liquid mixture density"), L"Rackett");
    EXPECT_EQ(models->getModelName(L"Liquid Mixture Density"), L"Rackett");
    EXPECT_EQ(models->getModelName(L"VISCOSITY"), L"Ideal");
    EXPECT_EQ(models->getModelName(L"Thermal Conductivity"), L"");
    EXPECT_EQ(models->getModelName(L""), L"");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreferredModels, TheTableIsReadOnceUntilDestroy) {
    addPreference(L"Liquid Mixture Density", L"Rackett");
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"Rackett");
    EXPECT_FALSE(Models::Instance()->IsOpen());  // the lists are kept, the database let go
    executeOnProject(L"UPDATE [PREFER-PhysicalPropertyModels] SET [ModelName] = 'Ideal'");
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"Rackett");
    Models::Destroy();
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"Ideal");
}

TEST_F(PreferredModels, AnEmptyTableOrNullColumnsGiveNoModel) {
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"");
    Models::Destroy();
    executeOnProject(L"INSERT INTO [PREFER-PhysicalPropertyModels] VALUES (NULL, NULL)");
    EXPECT_EQ(Models::Instance()->getModelName(L""), L"");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreferredModels, WithoutAProjectThereIsNoModelAndNoMessage) {
    CDBConnectionMngr::Instance()->SetProjectPath(L"");
    EXPECT_FALSE(Models::Instance()->OpenSet());
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreferredModels, AClosedProjectDatabaseIsSaidSo) {
    qxm::test::ClosedDatabaseHost host;
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"");
    EXPECT_EQ(messages.texts(), std::vector<std::wstring>{L"Project is not opened yet!"});
}

TEST_F(PreferredModels, AProjectWithoutTheTableShowsTheEnginesError) {
    executeOnProject(L"DROP TABLE [PREFER-PhysicalPropertyModels]");
    EXPECT_EQ(Models::Instance()->getModelName(L"Liquid Mixture Density"), L"");
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"PREFER-PhysicalPropertyModels"), std::wstring::npos)
        << qxm::toUtf8(messages.texts()[0]);
    EXPECT_FALSE(Models::Instance()->OpenSet());  // still shown, still usable
    EXPECT_EQ(messages.texts().size(), 2u);
}

}  // namespace
