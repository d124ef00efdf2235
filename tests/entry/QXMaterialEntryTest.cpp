#include <gtest/gtest.h>

#include <cmath>

#include <dbconnection/CDBConnectionMngr.h>

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

CDBConnectionMngr& manager() {
    return *CDBConnectionMngr::Instance();
}

TEST(QXMaterialEntry, SameProjectKeepsTheManagerAsItIs) {
    QXMaterialEntry* first = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"/p/dbs");
    EXPECT_EQ(manager().GetDBPath(), L"/p/one/project.db");
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"/p/dbs/materials.db");

    // Re-pointing the directory behind the facade's back shows whether a second call with
    // the same project path sets the paths again: it must not.
    manager().SetDatabaseDirPath(L"/elsewhere");
    QXMaterialEntry* second = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"/p/dbs");
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"/elsewhere/materials.db");
}

TEST(QXMaterialEntry, AnotherProjectRepointsTheManagerAndKeepsTheFacade) {
    QXMaterialEntry* first = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"/p/dbs");
    QXMaterialEntry* second = QXMaterialEntry::GetQXMaterialEntry(L"/p/two/project.db", L"");
    EXPECT_EQ(first, second);
    EXPECT_EQ(QXMaterialEntry::_instance, first);
    EXPECT_EQ(manager().GetDBPath(), L"/p/two/project.db");
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"/p/two/materials.db");
    // The path comparison is case-sensitive.
    QXMaterialEntry::GetQXMaterialEntry(L"/P/TWO/project.db", L"/x");
    EXPECT_EQ(manager().GetDBPath(), L"/P/TWO/project.db");
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"/x/materials.db");
}

TEST(QXMaterialEntry, ConversionsAreTheUnitTablesOwn) {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"");
    qxm::RecordingMessageHandler messages;
    EXPECT_EQ(entry->UserToInternal(L"C", 25, 0, 0), UserToInternal(L"C", 25, 0, 0));
    EXPECT_EQ(entry->UserToInternal(L"kg", qxm::kNotSet, 18, 0), qxm::kNotSet);
    EXPECT_EQ(entry->InternalToUser(L"kg", qxm::kNotSet, 18, 0), 0.0);
    EXPECT_EQ(entry->InternalToUser(L"lb/h", 2, 18, 0), InternalToUser(L"lb/h", 2, 18, 0));
    EXPECT_EQ(entry->UserToInternal(L"nope", 3, 0, 0), 3);
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST(QXMaterialEntry, AmountConversions) {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"");
    qxm::RecordingMessageHandler messages;
    EXPECT_DOUBLE_EQ(entry->ConvertMolesToMass(2, 18.02, L"kmole", L"kg"), 36.04);
    EXPECT_DOUBLE_EQ(entry->ConvertMolesToMass(1, 18.02, L"lbmole", L"lb"), 18.02);
    EXPECT_DOUBLE_EQ(entry->ConvertMolesToMass(1000, 18.02, L"gmole", L"g"), 18020);
    EXPECT_DOUBLE_EQ(entry->ConvertVolumeToNewUOM(1, L"liter", L"ml"), 1000);
    EXPECT_NEAR(entry->ConvertVolumeToNewUOM(1, L"Cubic m/h", L"gal/min"), 4.40286754, 1e-7);
    EXPECT_NEAR(entry->ConvertVolumeToNewUOM(100, L"C", L"F"), 212, 1e-12);
    EXPECT_DOUBLE_EQ(entry->CalcVolumeFromAmount(1000, L"kg", 1000, L"liter"), 1000);
    EXPECT_DOUBLE_EQ(entry->CalcVolumeFromAmount(1, L"kmole", 55.5, L"Cubic m"), 1 / 55.5);
    EXPECT_TRUE(messages.empty());

    for (double bad : {0.0, -5.0, std::nan("")})
        EXPECT_EQ(entry->CalcVolumeFromAmount(1, L"kg", bad, L"liter"), 0.0);
    EXPECT_TRUE(messages.empty()) << "the facade reports nothing itself";
}

TEST(QXMaterialEntry, UnitsOfTheWrongQuantityAndNaNGiveZeroWithoutAMessage) {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"");
    qxm::RecordingMessageHandler messages;
    const double nan = std::nan("");
    const struct {
        const char* call;
        double result;
    } cases[] = {
        {"volume liter -> kg", entry->ConvertVolumeToNewUOM(1, L"liter", L"kg")},
        {"volume C -> kg", entry->ConvertVolumeToNewUOM(1, L"C", L"kg")},
        {"moles liter -> kg", entry->ConvertMolesToMass(1, 18.02, L"liter", L"kg")},
        {"moles kmole -> C", entry->ConvertMolesToMass(1, 18.02, L"kmole", L"C")},
        {"moles NaN mw", entry->ConvertMolesToMass(1, nan, L"kmole", L"kg")},
        {"volume of C", entry->CalcVolumeFromAmount(1, L"C", 1000, L"liter")},
        {"volume in kg", entry->CalcVolumeFromAmount(1, L"kg", 1000, L"kg")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, 0.0) << c.call;
    EXPECT_TRUE(messages.empty());
}

TEST(QXMaterialEntry, DeletingTheFacadeLetsTheNextCallMakeANewOne) {
    QXMaterialEntry* first = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"");
    delete first;
    EXPECT_EQ(QXMaterialEntry::_instance, nullptr);
    QXMaterialEntry* second = QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QXMaterialEntry::_instance, second);
    EXPECT_DOUBLE_EQ(second->UserToInternal(L"C", 25, 0, 0), 298.15);
}

class RecordingHost : public qxm::HostContext {
public:
    qxm::Database* projectDB() override { return reinterpret_cast<qxm::Database*>(&marker); }
    std::wstring materialsDBPath() override { return L"/host/materials.db"; }
    qxm::StepDatabases stepDatabases() override { return {{4, 9, 4}, {step(0), step(1), step(2)}}; }
    double atmosphericPressure() override { return 99000; }
    qxm::Database* step(int i) { return reinterpret_cast<qxm::Database*>(&steps[i]); }

    int marker = 0;
    int steps[3] = {};
};

TEST(ProjectContext, InsideTheHostTheHostAnswers) {
    QXMaterialEntry::GetQXMaterialEntry(L"/p/one/project.db", L"/p/dbs");
    RecordingHost host;
    qxm::registerHostContext(&host);
    EXPECT_EQ(manager().GetCalledFromKilnor(), 1);
    EXPECT_EQ(currentProjectDB(), host.projectDB());
    EXPECT_EQ(currentMaterialsDBPath(), L"/host/materials.db");
    EXPECT_EQ(currentStepDB(4), host.step(0));  // the first entry of the identifier wins
    EXPECT_EQ(currentStepDB(9), host.step(1));
    EXPECT_EQ(currentStepDB(5), nullptr);
    EXPECT_EQ(currentAtmosphericPressure(), 99000);
    qxm::registerHostContext(nullptr);
}

TEST(ProjectContext, OutsideTheHostTheManagerAnswers) {
    QXMaterialEntry::GetQXMaterialEntry(L"/p/three/project.db", L"/p/dbs");
    EXPECT_EQ(manager().GetCalledFromKilnor(), 0);
    EXPECT_EQ(currentMaterialsDBPath(), L"/p/dbs/materials.db");
    EXPECT_EQ(currentAtmosphericPressure(), 101325);
}

TEST(CDBConnectionMngr, DerivesEveryPathFromTheProject) {
    manager().SetProjectPath(L"/p/four/plant.db");
    manager().SetDatabaseDirPath(L"/shared");
    EXPECT_EQ(manager().GetDBPath(), L"/p/four/plant.db");
    EXPECT_EQ(manager().GetProjectDirectory(), L"/p/four");
    EXPECT_EQ(manager().GetProjectName(), L"plant");
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"/shared/materials.db");
    EXPECT_EQ(manager().GetResultsDBPath(), L"/p/four/results.db");
    EXPECT_EQ(manager().GetStepDBPath(12), L"/p/four/steps/step12.db");
    manager().SetProjectPath(L"");
    EXPECT_EQ(manager().GetMaterialsDBPath(), L"");
    EXPECT_EQ(manager().GetStepDBPath(1), L"");
}

}  // namespace
