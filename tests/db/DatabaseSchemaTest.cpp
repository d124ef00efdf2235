/*
 * These tests check the schemas of the four database kinds against written-out column lists, and
 * try the rules their tables and queries keep: unique property keys, phase identifiers that are
 * not reused, row order and writing through queries. SchemaTest makes a scratch database for a
 * kind on first use and keeps it open for the rest of the test. ReplaceTest works on files and
 * checks that a failed or refused replacement keeps the old database and its neighbours. The last
 * tests open project and step databases through the connection manager.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <dbconnection/CDBConnectionMngr.h>

#include "SchemaDatabase.h"
#include "ServerTest.h"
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

// Types are compared as the text the schema declares, so another spelling of the same type counts
// as a difference.
const std::wstring kInt = L"INTEGER", kReal = L"REAL", kText = L"VARCHAR(255)";

using Columns = std::vector<std::pair<std::wstring, std::wstring>>;  // name, declared type

// Four queries over the material table share this list. The order matters, as the column test
// compares position by position, and the SQL builders further down walk the same list to make
// their values.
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

// The plain property table and its three per-class counterparts must agree on this row.
const Columns kPropertyRow{{L"MaterialID", kInt},   {L"MaterialPropertyID", kInt},
                           {L"DoubleValue", kReal}, {L"ValueUOM", kText},
                           {L"TextValue", kText},   {L"IntegerValue", kInt}};

struct Expected {
    // The name that SchemaTest::open takes, so it also picks which scratch database is made.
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
        // Indexing the map puts in a closed Database the first time; later calls find it open and
        // return the same object.
        auto& db = databases[kind];
        if (!db.IsOpen()) db.Open(qxm::ConnectString::make(made(kind).name(), L""));
        return db;
    }
    // The database of kind, made from the schema on first use.
    const qxm::test::ScratchDatabase& made(const std::string& kind) {
        // A reference into the map, so the pointer assigned below is stored for the next call.
        auto& store = stores[kind];
        if (!store) {
            store = std::make_unique<qxm::test::ScratchDatabase>(kind + ".db");
            qxm::test::createDatabase(kind, store->name());
        }
        return *store;
    }
    // Declared before databases and so destroyed after them: the connections are gone before the
    // scratch databases they use.
    std::map<std::string, std::unique_ptr<qxm::test::ScratchDatabase>> stores;
    std::map<std::string, Database> databases;
};

TEST_F(SchemaTest, EveryTableAndQueryHasItsColumnsAndTypes) {
    for (const Expected& e : kObjects) {
        Recordset rows(open(e.kind));
        rows.Open(RecordsetType::Dynaset, e.object);
        Columns actual;
        for (int i = 0; i < rows.GetFieldCount(); ++i)
            actual.emplace_back(rows.GetFieldName(i), rows.GetFieldType(i));
        // Comparing the vectors checks number, order, names and types together.
        EXPECT_EQ(actual, e.columns) << qxm::toUtf8(e.object);
        EXPECT_TRUE(rows.IsEOF()) << qxm::toUtf8(e.object) << " is empty";
    }
}

TEST_F(SchemaTest, PropertyTablesSeekOnTheirPrimaryKeyAndHoldEachPairOnce) {
    for (const wchar_t* table :
         {L"ActualMaterialProperty", L"PureCompsAMP", L"InorganicsAMP", L"SolidsAMP"}) {
        Recordset rows(open("materials"));
        rows.Open(RecordsetType::Table, table);
        // Seek looks up values in the chosen index, so the index must be set before the call
        // below.
        rows.SetCurrentIndex(L"PrimaryKey");
        // Both passes add the pair (1, 31). The first is stored, and the second must be refused by
        // the primary key when Update writes it.
        for (int pass = 0; pass < 2; ++pass) {
            rows.AddNew();
            rows.SetLong(L"MaterialID", 1);
            rows.SetLong(L"MaterialPropertyID", 31);
            if (pass == 0)
                rows.Update();
            else
                EXPECT_THROW(rows.Update(), qxm::DbError) << qxm::toUtf8(table);
        }
        // The refused insert must not have harmed the first row, which is still found by its key.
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
        // After Update the set is moved to the row just written, because the identifier is given
        // by the database and can be read only from the stored row.
        phases.SetBookmark(phases.GetLastModified());
        ids.push_back(phases.GetLong(L"PhaseID"));
        EXPECT_EQ(phases.GetText(L"Phase"), phase);
        // No value was set for this column, so it is null and reads as the not-set number rather
        // than 0.
        EXPECT_EQ(phases.GetLong(L"UtilityID"), qxm::kNotSetInt);
    }
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 3}));
    // The current row is the last one added, number 3. Taking the highest key left plus one would
    // give 3 again, while the test wants 4.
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
    // The rows are read anew, so the order checked is the one the database returns.
    models.Requery();
    std::vector<std::wstring> order;
    for (; !models.IsEOF(); models.MoveNext()) order.push_back(models.GetText(L"PhysicalProperty"));
    EXPECT_EQ(order,
              (std::vector<std::wstring>{L"Liquid Mixture Density", L"liquid mixture density",
                                         L"Liquid Mixture Density"}));
}

TEST_F(SchemaTest, EveryKindIsKnownAndAnExistingFileIsKept) {
    // The names differ in case on purpose: PROJECT and Step must be understood as well as
    // materials.
    for (const wchar_t* name : {L"materials", L"PROJECT", L"Step", L"results"}) {
        const auto kind = qxm::DatabaseSchema::kindFromName(name);
        ASSERT_TRUE(kind) << qxm::toUtf8(name);
        EXPECT_FALSE(qxm::DatabaseSchema::schema(*kind).empty());
    }
    EXPECT_FALSE(qxm::DatabaseSchema::kindFromName(L"equipment"));
    // Opening makes the step database, so the creation that follows meets one that exists and must
    // throw.
    open("step");
    EXPECT_THROW(qxm::test::createDatabase("step", made("step").name()), qxm::DbError);
    EXPECT_THROW(qxm::test::createDatabase("nonsense", qxm::test::ScratchDatabase("x.db").name()),
                 qxm::DbError);
}

// The rows of [Material] by identifier, each column's value as text ("" for null).
using MasterRows = std::map<long, std::map<std::wstring, std::wstring>>;

// Reads the whole table by whatever columns it has, so a comparison of two results also catches a
// change in a column or row the test did not mean to touch.
MasterRows masterRows(Database& db) {
    Recordset rows(db);
    rows.Open(RecordsetType::Dynaset, L"Material");
    MasterRows all;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // The identifier is the key of the outer map, so the rows compare equal whatever order the
        // query returned them in.
        auto& row = all[rows.GetLong(L"MaterialID")];
        for (int i = 0; i < rows.GetFieldCount(); ++i) row[rows.GetFieldName(i)] = rows.GetText(i);
    }
    return all;
}

// Every column of the common row but the key and the class, each with a value of its type
// that differs from column to column and round to round: the SQL literal and the text it
// reads back as.
struct Written {
    std::wstring column, literal, text;
};

std::vector<Written> everyValueColumn(int round) {
    std::vector<Written> written;
    for (const auto& [column, type] : kCommonRow) {
        // These two are left out so that the insert shows what the query fills in by itself.
        if (column == L"MaterialID" || column == L"Class") continue;
        // The value is 100 times the round plus the position among the written columns. In round 1
        // Alias gets 100, AvailablePressure 101 and the twentieth and last column 119; round 2
        // runs from 200 to 219. A value that lands in the wrong column, or stays from the round
        // before, is therefore seen.
        const std::wstring text = std::to_wstring(round * 100 + static_cast<int>(written.size()));
        // Text columns get quotes in the SQL. The numbers are whole, so the same digits are
        // expected back from integer, real and text columns.
        written.push_back({column, type == kText ? L"'" + text + L"'" : text, text});
    }
    return written;
}

// The master row the written values make, with its key and class.
std::map<std::wstring, std::wstring> rowOf(const std::vector<Written>& written, long materialID,
                                           const std::wstring& materialClass) {
    // An empty class stands for null, as masterRows reads it, so the two maps can be compared
    // directly.
    std::map<std::wstring, std::wstring> row{{L"MaterialID", std::to_wstring(materialID)},
                                             {L"Class", materialClass}};
    for (const Written& w : written) row[w.column] = w.text;
    return row;
}

std::wstring insertInto(const std::wstring& query, const std::vector<Written>& written) {
    std::wstring columns, values;
    for (const Written& w : written) {
        // A separator goes in front of every name but the first, giving [Alias],
        // [AvailablePressure] and so on. The values below follow in the same order, which is what
        // pairs them.
        columns += (columns.empty() ? L"[" : L", [") + w.column + L"]";
        values += (values.empty() ? L"" : L", ") + w.literal;
    }
    return L"INSERT INTO [" + query + L"] (" + columns + L") VALUES (" + values + L")";
}

std::wstring updateOf(const std::wstring& query, const std::vector<Written>& written,
                      long newMaterialID, long materialID) {
    // The key is among the assigned columns and the WHERE clause uses the old one, so a single
    // statement both moves the row and changes its values.
    std::wstring assignments = L"[MaterialID] = " + std::to_wstring(newMaterialID);
    for (const Written& w : written) assignments += L", [" + w.column + L"] = " + w.literal;
    return L"UPDATE [" + query + L"] SET " + assignments + L" WHERE [MaterialID] = " +
           std::to_wstring(materialID);
}

TEST_F(SchemaTest, PlainSqlWritesThroughEveryCommonQueryToTheMasterTable) {
    const struct {
        std::wstring query;
        std::wstring classOfNewRows;  // "" for null
    } cases[] = {{L"QryMaterialCommonSet", L""},
                 {L"qryMaterialCommonPureComponent", L"Velora Pure Components"},
                 {L"qryMaterialCommonInorganic", L"Velora Inorganics"},
                 {L"qryMaterialCommonSolid", L"Velora Solids"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qxm::toUtf8(c.query));
        // A new database for each query, so identifiers start over and the expected keys 2 and 7
        // hold in every round.
        qxm::test::ScratchDatabase store(qxm::toUtf8(c.query) + ".db");
        qxm::test::createDatabase("materials", store.name());
        Database db;
        db.Open(qxm::ConnectString::make(store.name(), L""));
        // This row belongs to none of the classes listed above. It has to come through the insert
        // and the update unchanged.
        db.Execute(L"INSERT INTO [Material] ([MaterialID], [Class]) VALUES (1, 'Other')");
        const auto bystander = masterRows(db).at(1);

        // No key: the next free identifier; no class: the query's.
        const auto added = everyValueColumn(1);
        // Identifier 1 is taken, so the row must get 2. For the first query the class stays null;
        // the others supply their own.
        db.Execute(insertInto(c.query, added));
        EXPECT_EQ(masterRows(db),
                  (MasterRows{{1, bystander}, {2, rowOf(added, 2, c.classOfNewRows)}}));

        const auto changed = everyValueColumn(2);
        // The row moves from identifier 2 to 7 with the values of round 2. The class is not
        // assigned and must stay as it was.
        db.Execute(updateOf(c.query, changed, 7, 2));
        EXPECT_EQ(masterRows(db),
                  (MasterRows{{1, bystander}, {7, rowOf(changed, 7, c.classOfNewRows)}}));

        db.Execute(L"INSERT INTO [" + c.query + L"] ([MaterialID], [Class]) VALUES (5, 'Mine')");
        EXPECT_EQ(masterRows(db).at(5).at(L"Class"), L"Mine") << "a named class is kept";

        // Rows 1 and 5 remain. A delete that reached beyond its WHERE clause would show in the
        // count.
        db.Execute(L"DELETE FROM [" + c.query + L"] WHERE [MaterialID] = 7");
        const MasterRows left = masterRows(db);
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(left.count(7), 0u);
    }
}

// The names in a folder.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    // A set keeps the names in order, so the comparisons do not depend on how the folder is
    // listed.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

long materialsIn(const std::filesystem::path& file) {
    Database db;
    // The file is opened anew on each call, so the count is that of the database now under this
    // name, not of one opened before a replacement.
    db.Open(qxm::ConnectString::make(qxm::fromUtf8(file.string()), L""));
    Recordset rows(db);
    rows.Open(RecordsetType::Dynaset, L"Material");
    return rows.GetRecordCount();
}

std::wstring wide(const std::filesystem::path& path) {
    return qxm::fromUtf8(path.string());
}

// Starts each test with a materials database holding one row, which marks the old content, and
// with a stranger's file beside it. The tests then replace the database, or fail to, and compare
// the row count and the folder's names with what they were.
class ReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXM_SQLITE_ONLY("replacing a file beside others");
        qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, wide(target));
        Database db;
        db.Open(qxm::ConnectString::make(wide(target), L""));
        db.Execute(L"INSERT INTO [Material] ([MaterialID], [MaterialName]) VALUES (1, 'old')");
        // Someone else's file under the first name a build beside the target would take.
        std::ofstream(dir.file("m.db.new")) << "someone else's file";
    }
    void expectUntouchedNeighbour() {
        std::ifstream kept(dir.file("m.db.new"));
        // Reads the file to its end, so text added to it is noticed as well as text lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");
    }
    qxm::test::TempDir dir;
    // Built from dir, and members are initialised in the order of declaration, so it must stay
    // below it.
    const std::filesystem::path target = dir.file("m.db");
};

TEST_F(ReplaceTest, ReplacesTheDatabaseAndTouchesNoOtherFile) {
    qxm::DatabaseSchema::replace(qxm::DatabaseKind::Materials, wide(target));
    // The old row is gone and no sample was asked for, so the table must be empty.
    EXPECT_EQ(materialsIn(target), 0);
    qxm::DatabaseSchema::replace(qxm::DatabaseKind::Materials, wide(target), true);
    EXPECT_EQ(materialsIn(target), 25) << "the sample materials";
    // The same two names as before: two replacements have left no working file behind.
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"m.db", "m.db.new"}));
    expectUntouchedNeighbour();

    const auto fresh = dir.file("fresh.db");
    qxm::DatabaseSchema::replace(qxm::DatabaseKind::Step, wide(fresh));
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh)) << "nothing to replace: a new file";
}

// Files may not grow while the object lives: every write of the engine fails (EFBIG),
// as on a full disk, instead of ending the process.
class NoFileGrowth {
public:
    NoFileGrowth() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignoring the signal comes before the limit. Its default action ends the process, while
        // an ignored one lets the write fail with an error.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // A copy of the old limits with just the soft one set to 0. The hard limit stays, which is
        // why the destructor may raise the soft one again without special rights.
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        // The reverse order of the constructor: the limit is lifted while the signal is still
        // ignored, so there is no moment when a write could end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // Two copies would each restore the limit and the handler, the first while the other still
    // counted on them.
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(ReplaceTest, KeepsTheOldFileWhenTheBuildFails) {
    {
        // Lives in a block of its own, so files may grow again before the checks that open the
        // database.
        NoFileGrowth full;
        try {
            qxm::DatabaseSchema::replace(qxm::DatabaseKind::Materials, wide(target));
            ADD_FAILURE() << "replaced although no file could be written";
        } catch (const qxm::DbError& failure) {
            // A code above zero tells an error from the engine apart from a refusal made before it
            // was asked to write.
            EXPECT_GT(failure.code(), 0) << "the engine's error: " << failure.what();
        }
    }
    EXPECT_EQ(materialsIn(target), 1);
    // This failure has another cause: sample rows are asked of a kind that has none. The materials
    // file must survive it too, although the kind requested differs.
    EXPECT_THROW(qxm::DatabaseSchema::replace(qxm::DatabaseKind::Results, wide(target), true),
                 qxm::DbError)
        << "no sample data for results databases";
    EXPECT_EQ(materialsIn(target), 1);
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"m.db", "m.db.new"}));
    expectUntouchedNeighbour();
}

TEST_F(ReplaceTest, RefusesADirectory) {
    const auto folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    try {
        qxm::DatabaseSchema::replace(qxm::DatabaseKind::Step, wide(folder));
        ADD_FAILURE() << "replaced a directory";
    } catch (const qxm::DbError& failure) {
        // The message is checked so that an error from a later step, such as opening the path,
        // does not pass for the refusal.
        EXPECT_NE(std::string(failure.what()).find("is a directory"), std::string::npos)
            << failure.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The folder is still there, and nothing was built beside it before the refusal.
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"folder", "m.db", "m.db.new"}));
}

TEST(ConnectionManager, OpensTheProjectAndStepDatabasesThroughTheLayer) {
    qxm::test::SchemaDatabase project;
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    qxm::Database* db = manager->GetProjectDB();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->IsOpen());
    EXPECT_EQ(db->GetName(), project.projectPath());
    // The second call must return the same object, so a caller's pointer from the first call stays
    // the current one.
    EXPECT_EQ(manager->GetProjectDB(), db) << "kept open";
    Recordset models(*db);
    models.Open(RecordsetType::Dynaset, L"[PREFER-PhysicalPropertyModels]");
    EXPECT_TRUE(models.IsEOF());
}

// Step databases are files in the project's folder.
TEST(ConnectionManager, OpensTheStepDatabasesOfTheProjectsFolder) {
    QXM_SQLITE_ONLY("step databases are files in the project's folder");
    qxm::test::SchemaDatabase project;
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    // Asking for a step without a file gives null and does not throw.
    EXPECT_EQ(manager->GetStepDB(3), nullptr) << "no step database yet";
    std::filesystem::create_directory(project.dir() / "steps");
    // The folder steps and the name step3.db are what number 3 leads to. The file appears after
    // the failed call above, so this also shows that the earlier miss is not remembered.
    qxm::test::createDatabase("step", project.dir() / "steps" / "step3.db");
    qxm::Database* step = manager->GetStepDB(3);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->IsOpen());
    EXPECT_EQ(manager->GetCalledFromKilnor(), 0);

    // The path now names a file that does not exist. The manager must answer null rather than
    // create it or throw.
    manager->SetProjectPath(qxm::fromUtf8((project.dir() / "nothing.db").string()));
    EXPECT_EQ(manager->GetProjectDB(), nullptr);
}

}  // namespace
