#include <gtest/gtest.h>

#include <dbconnection/CDBConnectionMngr.h>

#include "SchemaDatabase.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::Database;
using qxm::Recordset;
using qxm::RecordsetType;

const std::wstring kInt = L"INTEGER", kReal = L"REAL", kText = L"VARCHAR(255)";

using Columns = std::vector<std::pair<std::wstring, std::wstring>>;  // name, declared type

const Columns kCommonRow{{L"Alias", kText},
                         {L"AvailablePressure", kReal},
                         {L"AvailablePressureUOM", kText},
                         {L"AvailableTemperature", kReal},
                         {L"AvailableTemperatureUOM", kText},
                         {L"CASCode", kText},
                         {L"Class", kText},
                         {L"Comments", kText},
                         {L"CompanyCode", kText},
                         {L"Cost", kReal},
                         {L"CostUOM", kText},
                         {L"DataSource", kText},
                         {L"Description", kText},
                         {L"MaterialID", kInt},
                         {L"MaterialName", kText},
                         {L"MaterialTypeID", kInt},
                         {L"MSDSCode", kText},
                         {L"PurchasingCode", kText},
                         {L"SafetyNote", kText},
                         {L"SAPCode", kText},
                         {L"WhoEntered", kText},
                         {L"RuntimeParamLookup", kText}};

const Columns kPropertyRow{{L"MaterialID", kInt},   {L"MaterialPropertyID", kInt},
                           {L"DoubleValue", kReal}, {L"ValueUOM", kText},
                           {L"TextValue", kText},   {L"IntegerValue", kInt}};

struct Expected {
    const char* kind;
    const wchar_t* object;
    Columns columns;  // in field-exchange order
};

const Expected kObjects[] = {
    {"materials", L"QryMaterialCommonSet", kCommonRow},
    {"materials", L"qryMaterialCommonPureComponent", kCommonRow},
    {"materials", L"qryMaterialCommonInorganic", kCommonRow},
    {"materials", L"qryMaterialCommonSolid", kCommonRow},
    {"materials", L"ActualMaterialProperty", kPropertyRow},
    {"materials", L"PureCompsAMP", kPropertyRow},
    {"materials", L"InorganicsAMP", kPropertyRow},
    {"materials", L"SolidsAMP", kPropertyRow},
    {"materials",
     L"QryMixtureForMixtureID",
     {{L"MaterialID", kInt},
      {L"ComponentID", kInt},
      {L"Phase", kText},
      {L"Amount", kReal},
      {L"AmountUOM", kText}}},
    {"materials",
     L"QrySizeDistributionForMaterialID",
     {{L"MaterialID", kInt},
      {L"Phase", kText},
      {L"LowerLimit", kReal},
      {L"UpperLimit", kReal},
      {L"MassFraction", kReal},
      {L"IntervalUOM", kText}}},
    {"project",
     L"PREFER-PhysicalPropertyModels",
     {{L"PhysicalProperty", kText}, {L"ModelName", kText}}},
    {"step", L"CellType", {{L"ID", kInt}, {L"CellID", kInt}, {L"CellPhase", kText}}},
    {"results",
     L"ThermodynamicPhase",
     {{L"PhaseID", kInt},
      {L"StreamID", kInt},
      {L"UtilityID", kInt},
      {L"ContentsID", kInt},
      {L"Phase", kText},
      {L"MolarPhaseFraction", kReal},
      {L"MassPhaseFraction", kReal},
      {L"VolumePhaseFraction", kReal},
      {L"AirEmissionID", kInt}}},
    {"results",
     L"PhaseComponents",
     {{L"PhaseID", kInt},
      {L"MoleFraction", kReal},
      {L"MassFraction", kReal},
      {L"VolumeFraction", kReal},
      {L"ComponentID", kInt}}},
    {"results",
     L"SizeDistribution",
     {{L"PhaseID", kInt},
      {L"LowerLimit", kReal},
      {L"UpperLimit", kReal},
      {L"MassFraction", kReal},
      {L"IntervalUOM", kText}}},
};

class SchemaTest : public ::testing::Test {
protected:
    Database& open(const std::string& kind) {
        const auto file = dir.file(kind + ".db");
        if (!std::filesystem::exists(file)) qxm::test::createDatabase(kind, file);
        auto& db = databases[kind];
        if (!db.IsOpen()) db.Open(qxm::ConnectString::make(qxm::fromUtf8(file.string()), L""));
        return db;
    }
    qxm::test::TempDir dir;
    std::map<std::string, Database> databases;
};

TEST_F(SchemaTest, EveryTableAndQueryHasItsColumnsAndTypes) {
    for (const Expected& e : kObjects) {
        Recordset rows(open(e.kind));
        rows.Open(RecordsetType::Dynaset, e.object);
        Columns actual;
        for (int i = 0; i < rows.GetFieldCount(); ++i)
            actual.emplace_back(rows.GetFieldName(i), rows.GetFieldType(i));
        EXPECT_EQ(actual, e.columns) << qxm::toUtf8(e.object);
        EXPECT_TRUE(rows.IsEOF()) << qxm::toUtf8(e.object) << " is empty";
    }
}

TEST_F(SchemaTest, PropertyTablesSeekOnTheirPrimaryKeyAndHoldEachPairOnce) {
    for (const wchar_t* table :
         {L"ActualMaterialProperty", L"PureCompsAMP", L"InorganicsAMP", L"SolidsAMP"}) {
        Recordset rows(open("materials"));
        rows.Open(RecordsetType::Table, table);
        rows.SetCurrentIndex(L"PrimaryKey");
        for (int pass = 0; pass < 2; ++pass) {
            rows.AddNew();
            rows.SetLong(L"MaterialID", 1);
            rows.SetLong(L"MaterialPropertyID", 31);
            if (pass == 0)
                rows.Update();
            else
                EXPECT_THROW(rows.Update(), qxm::DbError) << qxm::toUtf8(table);
        }
        EXPECT_TRUE(rows.Seek(1, 31)) << qxm::toUtf8(table);
    }
}

TEST_F(SchemaTest, TheResultsDatabaseAssignsPhaseIdentifiers) {
    Recordset phases(open("results"));
    phases.Open(RecordsetType::Dynaset, L"[ThermodynamicPhase]");
    std::vector<long> ids;
    for (const wchar_t* phase : {L"Liquid1", L"Gas", L"Solid"}) {
        phases.AddNew();
        phases.SetLong(L"StreamID", 7);
        phases.SetText(L"Phase", phase);
        phases.SetDouble(L"MolarPhaseFraction", 0.5);
        phases.Update();
        phases.SetBookmark(phases.GetLastModified());
        ids.push_back(phases.GetLong(L"PhaseID"));
        EXPECT_EQ(phases.GetText(L"Phase"), phase);
        EXPECT_EQ(phases.GetLong(L"UtilityID"), qxm::kNotSetInt);
    }
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 3}));
    phases.Delete();
    phases.AddNew();
    phases.SetText(L"Phase", L"Cell1");
    phases.Update();
    phases.SetBookmark(phases.GetLastModified());
    EXPECT_EQ(phases.GetLong(L"PhaseID"), 4) << "identifiers are never reused";
}

TEST_F(SchemaTest, PreferredModelsTakeAnyRowsInTheirOrder) {
    // Properties are looked up without regard to case, first row first: rows that differ
    // only in case, or repeat, are the host's to write.
    Recordset models(open("project"));
    models.Open(RecordsetType::Dynaset, L"[PREFER-PhysicalPropertyModels]");
    for (const wchar_t* property :
         {L"Liquid Mixture Density", L"liquid mixture density", L"Liquid Mixture Density"}) {
        models.AddNew();
        models.SetText(L"PhysicalProperty", property);
        models.SetText(L"ModelName", std::wstring(L"model of ") + property);
        models.Update();
    }
    models.Requery();
    std::vector<std::wstring> order;
    for (; !models.IsEOF(); models.MoveNext()) order.push_back(models.GetText(L"PhysicalProperty"));
    EXPECT_EQ(order,
              (std::vector<std::wstring>{L"Liquid Mixture Density", L"liquid mixture density",
                                         L"Liquid Mixture Density"}));
}

TEST_F(SchemaTest, EveryKindIsKnownAndAnExistingFileIsKept) {
    for (const wchar_t* name : {L"materials", L"PROJECT", L"Step", L"results"}) {
        const auto kind = qxm::DatabaseSchema::kindFromName(name);
        ASSERT_TRUE(kind) << qxm::toUtf8(name);
        EXPECT_FALSE(qxm::DatabaseSchema::schema(*kind).empty());
    }
    EXPECT_FALSE(qxm::DatabaseSchema::kindFromName(L"equipment"));
    open("step");
    EXPECT_THROW(qxm::test::createDatabase("step", dir.file("step.db")), qxm::DbError);
    EXPECT_THROW(qxm::test::createDatabase("nonsense", dir.file("x.db")), qxm::DbError);
}

TEST(ConnectionManager, OpensTheProjectAndStepDatabasesThroughTheLayer) {
    qxm::test::SchemaDatabase project;
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    qxm::Database* db = manager->GetProjectDB();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->IsOpen());
    EXPECT_EQ(db->GetName(), project.projectPath());
    EXPECT_EQ(manager->GetProjectDB(), db) << "kept open";
    Recordset models(*db);
    models.Open(RecordsetType::Dynaset, L"[PREFER-PhysicalPropertyModels]");
    EXPECT_TRUE(models.IsEOF());

    EXPECT_EQ(manager->GetStepDB(3), nullptr) << "no step database yet";
    std::filesystem::create_directory(project.dir() / "steps");
    qxm::test::createDatabase("step", project.dir() / "steps" / "step3.db");
    qxm::Database* step = manager->GetStepDB(3);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->IsOpen());
    EXPECT_EQ(manager->GetCalledFromKilnor(), 0);

    manager->SetProjectPath(qxm::fromUtf8((project.dir() / "nothing.db").string()));
    EXPECT_EQ(manager->GetProjectDB(), nullptr);
}

}  // namespace
