#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

qxm::test::CommandRun qxmat(const std::string& arguments) {
    return qxm::test::runQxmat(arguments);
}

// The number of rows of a table or query of the database file.
long rowsOf(const std::filesystem::path& file, const wchar_t* source) {
    qxm::Database db;
    db.Open(qxm::ConnectString::make(qxm::fromUtf8(file.string()), L""));
    qxm::Recordset rows(db);
    rows.Open(qxm::RecordsetType::Dynaset, source);
    return rows.GetRecordCount();
}

TEST(QxmatDb, CreatesEachKindOfDatabaseEmpty) {
    qxm::test::TempDir dir;
    const struct {
        const char* kind;
        const wchar_t* object;
    } cases[] = {{"materials", L"QryMaterialCommonSet"},
                 {"project", L"PREFER-PhysicalPropertyModels"},
                 {"step", L"CellType"},
                 {"RESULTS", L"ThermodynamicPhase"}};
    for (const auto& c : cases) {
        const auto file = dir.file(std::string(c.kind) + ".db");
        const qxm::test::CommandRun run =
            qxmat(std::string("db create ") + c.kind + " '" + file.string() + "'");
        EXPECT_EQ(run.status, 0) << c.kind << ": " << run.output;
        EXPECT_EQ(rowsOf(file, c.object), 0) << c.kind;
    }
}

TEST(QxmatDb, RefusesToOverwriteUnlessForced) {
    qxm::test::TempDir dir;
    const std::string file = dir.file("m.db").string();
    ASSERT_EQ(qxmat("db create materials " + file).status, 0);
    {
        qxm::Database db;
        db.Open(qxm::ConnectString::make(qxm::fromUtf8(file), L""));
        db.Execute(L"INSERT INTO Material (MaterialID, MaterialName) VALUES (1, 'kept')");
    }
    const qxm::test::CommandRun refused = qxmat("db create materials " + file);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("already exists (--force replaces it)"), std::string::npos)
        << refused.output;
    EXPECT_EQ(rowsOf(file, L"Material"), 1);

    // A file that happens to carry the name of the one being built is not touched.
    std::ofstream(file + ".new") << "someone else's file";
    EXPECT_EQ(qxmat("db create materials --force " + file).status, 0);
    EXPECT_EQ(rowsOf(file, L"Material"), 0);
    std::ifstream kept(file + ".new");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");
    EXPECT_FALSE(std::filesystem::exists(file + ".new1"));
}

TEST(QxmatDb, ReportsBadArgumentsClearly) {
    qxm::test::TempDir dir;
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"db create equipment " + dir.file("e.db").string(), 2,
         "unknown kind of database \"equipment\""},
        {"db create step " + dir.file("no/such/dir/s.db").string(), 1,
         "unable to open database file"},
        {"db create step --force " + dir.path().string(), 1, "is a folder"},
        {"db create step", 2, "FILE is required"},
    };
    for (const auto& c : cases) {
        const qxm::test::CommandRun run = qxmat(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
    }
}

// Only a plain file path names a database: an empty path, the engine's in-memory name and
// URI forms are refused, and a folder is said to be one; nothing is made.
TEST(QxmatDb, RefusesWhatIsNoFilePath) {
    qxm::test::TempDir dir;
    const std::string folder = dir.path().string();
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"db create materials ''", "the path is empty"},
        {"db create materials --force ''", "the path is empty"},
        {"db create materials :memory:", "\":memory:\" is the engine's in-memory database"},
        {"db create step 'file:x.db?mode=memory'", "is a URI, not a file path"},
        {"db create materials 'file:" + folder + "/m.db'", "is a URI, not a file path"},
        {"db create materials '" + folder + "'", "is a folder, not a database file"},
        {"import chemsep x.xml --db ''", "the path is empty"},
        {"import chemsep x.xml --db :memory:", "in-memory database"},
    };
    for (const auto& c : cases) {
        const qxm::test::CommandRun run = qxmat(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("--force"), std::string::npos)
            << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("created"), std::string::npos)
            << c.arguments << ": " << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A failed --force names the file the user gave, never the one built beside it.
TEST(QxmatDb, AFailedReplaceNamesOnlyTheFile) {
    qxm::test::TempDir dir;
    const std::string file = dir.file("no/such/dir/m.db").string();
    const qxm::test::CommandRun run = qxmat("db create materials --force '" + file + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("unable to open database file"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(".new"), std::string::npos) << run.output;
}

}  // namespace
