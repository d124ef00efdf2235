/*
 * These tests copy whole databases with DatabaseCopy and compare source and target through
 * per-table row counts and checksums. Scratch folders hold the files, so a listing after a copy
 * also shows whether a failed one left something behind. The helpers open a database afresh for
 * every statement or query, apart from the copying itself. The server tests take the same data
 * from file to server and back, and are skipped when no test server is configured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "ScratchServerDatabase.h"
#include "TestSupport.h"
#include "platform/database/Connection.h"
#include "qxmaterial/db/DatabaseCopy.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::DatabaseCopy;
using qxm::DatabaseKind;
using qxm::DatabaseSchema;

std::wstring wide(const std::filesystem::path& file) {
    return qxm::fromUtf8(file.string());
}

// The connection lasts for this one call, so the test holds none of its own when a copy or a
// checksum follows.
void execute(const std::wstring& name, const std::wstring& sql) {
    qxm::Database db;
    db.Open(qxm::ConnectString::make(name, L""));
    db.Execute(sql);
}

// The first column of the first row of a query (names quoted, as both engines take them).
qxm::DbValue valueOf(const std::wstring& name, const std::string& sql) {
    qxm::Database db;
    db.Open(qxm::ConnectString::make(name, L""));
    qxm::StatementUse query = db.connection()->once(sql);
    // A query without rows gives an empty DbValue, the same value that a null column is compared
    // with below.
    return query->step() ? query->column(0) : qxm::DbValue{};
}

// Every file of the folder, to see that a failed copy leaves none behind.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to match the alphabetical
    // lists in the tests.
    std::sort(names.begin(), names.end());
    return names;
}

// A results database with phases of chosen keys and values of every kind.
std::wstring resultsWithPhases(const qxm::test::TempDir& dir) {
    // The name is fixed, so a folder can take one such database.
    const std::wstring file = wide(dir.file("results.db"));
    DatabaseSchema::create(DatabaseKind::Results, file);
    // The rows are picked to show small losses. Keys 5 and 9 leave gaps that renumbering would
    // close, null and the empty text stand side by side, and the phase name is not plain ASCII.
    // 0.30000000000000004 is the double next above 0.3, so rounding to fewer than 17 digits would
    // change it.
    execute(file,
            L"INSERT INTO ThermodynamicPhase (PhaseID, StreamID, Phase, MolarPhaseFraction) "
            L"VALUES (5, 1, 'Vapour ° α', 0.1), (9, NULL, '', -1e-300);"
            L"INSERT INTO PhaseComponents (PhaseID, MoleFraction, ComponentID) "
            L"VALUES (9, 0.30000000000000004, 7), (5, NULL, 8);");
    return file;
}

TEST(DatabaseCopy, CopiesTheSampleMaterialsDatabaseFileToFile) {
    const qxm::test::TempDir dir;
    const std::wstring from = wide(dir.file("sample.db")), to = wide(dir.file("copy.db"));
    DatabaseSchema::create(DatabaseKind::Materials, from, true);

    const DatabaseCopy::Result copied = DatabaseCopy::copy(from, to);

    EXPECT_EQ(copied.kind, DatabaseKind::Materials);
    ASSERT_EQ(copied.tables.size(), DatabaseSchema::tableNames(DatabaseKind::Materials).size());
    EXPECT_EQ(copied.tables.front().name, L"Material");
    EXPECT_GT(copied.tables.front().rows, 0);
    // The sums are computed again from both files, so the copy's own report is checked against
    // what is stored.
    EXPECT_EQ(DatabaseCopy::sums(from).tables, copied.tables);
    EXPECT_EQ(DatabaseCopy::sums(to).tables, copied.tables);
}

TEST(DatabaseCopy, KeepsValuesKeysAndTheIdentityCounter) {
    const qxm::test::TempDir dir;
    const std::wstring from = resultsWithPhases(dir), to = wide(dir.file("copy.db"));

    EXPECT_EQ(DatabaseCopy::copy(from, to).tables, DatabaseCopy::sums(from).tables);

    EXPECT_EQ(valueOf(to, R"(SELECT "Phase" FROM "ThermodynamicPhase" WHERE "PhaseID" = 5)"),
              qxm::DbValue(std::string("Vapour ° α")));
    EXPECT_EQ(
        valueOf(to, R"(SELECT "MolarPhaseFraction" FROM "ThermodynamicPhase" WHERE "PhaseID" = 9)"),
        qxm::DbValue(-1e-300));
    // The source row has null here, and the copy must not turn it into 0 or another number.
    EXPECT_EQ(valueOf(to, R"(SELECT "StreamID" FROM "ThermodynamicPhase" WHERE "PhaseID" = 9)"),
              qxm::DbValue{});
    // A phase written after the copy takes a key after the copied ones.
    execute(to, L"INSERT INTO ThermodynamicPhase (StreamID) VALUES (2)");
    EXPECT_EQ(valueOf(to, R"(SELECT "PhaseID" FROM "ThermodynamicPhase" WHERE "StreamID" = 2)"),
              qxm::DbValue(std::int64_t{10}));
}

TEST(DatabaseCopy, ChecksumsTellDifferentRowsApart) {
    const qxm::test::TempDir dir;
    const std::wstring file = resultsWithPhases(dir);
    const DatabaseCopy::Result before = DatabaseCopy::sums(file);
    // The stored value moves from 0.30000000000000004 to 0.3, one unit in the last place. The row
    // count stays the same, so the checksum alone has to show the change.
    execute(file, L"UPDATE PhaseComponents SET MoleFraction = 0.3 WHERE ComponentID = 7");
    const DatabaseCopy::Result after = DatabaseCopy::sums(file);
    // Index 0 is the table left alone and index 1 the one updated; the whole entry of the first
    // must be equal.
    EXPECT_EQ(after.tables[0], before.tables[0]);
    EXPECT_EQ(after.tables[1].rows, before.tables[1].rows);
    EXPECT_NE(after.tables[1].checksum, before.tables[1].checksum);
}

TEST(DatabaseCopy, RefusesAnExistingTargetUnlessReplacing) {
    const qxm::test::TempDir dir;
    const std::wstring from = resultsWithPhases(dir), to = wide(dir.file("target.db"));
    DatabaseSchema::create(DatabaseKind::Results, to);
    // Stream 42 does not occur in the source, so this row marks the target's old content.
    execute(to, L"INSERT INTO ThermodynamicPhase (PhaseID, StreamID) VALUES (1, 42)");
    const DatabaseCopy::Result kept = DatabaseCopy::sums(to);

    EXPECT_THROW(DatabaseCopy::copy(from, to), qxm::DbError);
    // A refusal must leave the target's rows as they were, not just report an error.
    EXPECT_EQ(DatabaseCopy::sums(to).tables, kept.tables);

    DatabaseCopy::copy(from, to, true);
    EXPECT_EQ(DatabaseCopy::sums(to).tables, DatabaseCopy::sums(from).tables);
    // Two names and no more: a replacing copy may not leave a working file beside the target.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"results.db", "target.db"}));
}

TEST(DatabaseCopy, AFailedCopyLeavesNothing) {
    // Each source breaks the copy after the first table is written: a column the target
    // has not (the engine refuses the row), and text in a column the target stores as a
    // number (the read-back differs).
    const struct {
        const char* fault;
        // Run on the source before the copy, to bring in the fault.
        const wchar_t* sql;
        // Text the error must contain, so that a copy failing for some other reason does not pass.
        const wchar_t* says;
    } cases[] = {
        {"extra column", L"ALTER TABLE PhaseComponents ADD COLUMN Note VARCHAR(255)", L"Note"},
        {"text in a number column",
         L"DROP TABLE SizeDistribution; CREATE TABLE SizeDistribution (PhaseID INTEGER NOT "
         L"NULL, LowerLimit TEXT, UpperLimit REAL, MassFraction REAL, IntervalUOM "
         L"VARCHAR(255)); INSERT INTO SizeDistribution (PhaseID, LowerLimit) VALUES (5, '1.5')",
         L"differs"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since the SQL alters the source for good and the listings
        // must start from nothing.
        const qxm::test::TempDir dir;
        const std::wstring from = resultsWithPhases(dir);
        execute(from, c.sql);
        try {
            DatabaseCopy::copy(from, wide(dir.file("new.db")));
            // ADD_FAILURE records the failure and goes on, so the folder checks and the second
            // case still run.
            ADD_FAILURE() << c.fault << ": copied";
        } catch (const qxm::DbError& failure) {
            EXPECT_NE(failure.text().find(c.says), std::wstring::npos)
                << qxm::toUtf8(failure.text());
        }
        // The target did not exist before, so after the failure the source must be the sole file.
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"results.db"}) << c.fault;

        const std::wstring old = wide(dir.file("old.db"));
        DatabaseSchema::create(DatabaseKind::Results, old);
        const DatabaseCopy::Result kept = DatabaseCopy::sums(old);
        // The same fault with a target to replace: the old database must outlive the failure with
        // its contents unchanged.
        EXPECT_THROW(DatabaseCopy::copy(from, old, true), qxm::DbError) << c.fault;
        EXPECT_EQ(DatabaseCopy::sums(old).tables, kept.tables) << c.fault;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"old.db", "results.db"}))
            << c.fault;
    }
}

TEST(DatabaseCopy, RefusesWhatItCannotCopyWhole) {
    const qxm::test::TempDir dir;
    const std::wstring partial = wide(dir.file("partial.db"));
    // One table of the materials schema is there and the others are lacking. The refusal has to
    // name the kind it resembles and a table that is absent.
    qxm::Database::Create(partial, L"CREATE TABLE [Material] ([MaterialID] INTEGER PRIMARY KEY)");
    try {
        DatabaseCopy::copy(partial, wide(dir.file("copy.db")));
        FAIL() << "a database of no kind was copied";
    } catch (const qxm::DbError& refusal) {
        EXPECT_NE(refusal.text().find(L"materials database"), std::wstring::npos);
        EXPECT_NE(refusal.text().find(L"[ActualMaterialProperty]"), std::wstring::npos);
    }
    const std::wstring results = resultsWithPhases(dir);
    // The results schema has no such table, so a copy would have to drop it without a word; the
    // whole database is refused instead.
    execute(results, L"CREATE TABLE Scratch (x INTEGER)");
    EXPECT_THROW(DatabaseCopy::copy(results, wide(dir.file("copy.db"))), qxm::DbError);
    // Source and target are one file here. Replacement is allowed, yet the copy must refuse, or it
    // would replace the data it is reading.
    EXPECT_THROW(DatabaseCopy::copy(results, results, true), qxm::DbError);
    // Neither refusal may have created copy.db.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"partial.db", "results.db"}));
}

std::optional<std::wstring> testServer() {
    return qxm::test::serverFromFile("QXM_TEST_SERVER_FILE");
}

TEST(DatabaseCopyServer, FileToServerToFileIsEqualRowForRow) {
    const auto server = testServer();
    if (!server) GTEST_SKIP() << "QXM_TEST_SERVER_FILE is not set: no test server";
    const qxm::test::ScratchServerDatabase materials(*server, "qxm_copy_materials");
    const qxm::test::ScratchServerDatabase results(*server, "qxm_copy_results");
    const qxm::test::TempDir dir;
    const std::wstring sample = wide(dir.file("sample.db"));
    DatabaseSchema::create(DatabaseKind::Materials, sample, true);

    // One round for the sample materials and one for the results rows. The scratch databases on
    // the server exist but hold no tables yet, so the first copy goes through without the replace
    // flag.
    for (const auto& [file, onServer] :
         {std::pair{sample, materials.connectString()},
          std::pair{resultsWithPhases(dir), results.connectString()}}) {
        const DatabaseCopy::Result there = DatabaseCopy::copy(file, onServer);
        EXPECT_EQ(there.tables, DatabaseCopy::sums(file).tables);
        EXPECT_EQ(DatabaseCopy::sums(onServer).tables, there.tables);
        EXPECT_THROW(DatabaseCopy::copy(file, onServer), qxm::DbError);  // holds tables now
        const std::wstring back = file + L".back.db";
        // The way back ends in a new file, and equal sums on this leg mean that no value changed
        // in either direction.
        EXPECT_EQ(DatabaseCopy::copy(onServer, back).tables, there.tables);
        EXPECT_EQ(DatabaseCopy::sums(back).tables, there.tables);
        EXPECT_EQ(DatabaseCopy::copy(file, onServer, true).tables, there.tables);
    }
    // The last copy onto the server was a replacing one, so this also shows that the counter is
    // set again then: after key 9 comes 10.
    execute(results.connectString(), L"INSERT INTO ThermodynamicPhase (StreamID) VALUES (2)");
    EXPECT_EQ(valueOf(results.connectString(),
                      R"(SELECT "PhaseID" FROM "ThermodynamicPhase" WHERE "StreamID" = 2)"),
              qxm::DbValue(std::int64_t{10}));
}

TEST(DatabaseCopyServer, QxmatCreatesTheSampleOnAServer) {
    const auto server = testServer();
    if (!server) GTEST_SKIP() << "QXM_TEST_SERVER_FILE is not set: no test server";
    const qxm::test::ScratchServerDatabase materials(*server, "qxm_create_sample");
    const std::string uri = qxm::toUtf8(materials.connectString());
    const qxm::test::CommandRun created =
        qxm::test::runQxmat("db create materials '" + uri + "' --sample");
    ASSERT_EQ(created.status, 0) << created.output;
    const qxm::test::TempDir dir;
    const std::wstring sample = wide(dir.file("sample.db"));
    DatabaseSchema::create(DatabaseKind::Materials, sample, true);
    // The same tables and rows. Not the same checksums: SQLite reads a few decimal literals
    // of the sample one unit in the last place off (0.3915487993 as 0.39154879929999997),
    // the server reads them correctly rounded; a copy moves the stored doubles exactly.
    const auto onServer = DatabaseCopy::sums(materials.connectString()).tables;
    const auto inFile = DatabaseCopy::sums(sample).tables;
    // The loop below indexes both lists by i, so unequal sizes must stop the test here.
    ASSERT_EQ(onServer.size(), inFile.size());
    for (std::size_t i = 0; i < inFile.size(); ++i) {
        EXPECT_EQ(onServer[i].name, inFile[i].name);
        EXPECT_EQ(onServer[i].rows, inFile[i].rows) << qxm::toUtf8(inFile[i].name);
    }
    // The database now holds tables. Without --force the command has to fail with status 1, and
    // with it the same command succeeds.
    const qxm::test::CommandRun again = qxm::test::runQxmat("db create materials '" + uri + "'");
    EXPECT_EQ(again.status, 1) << again.output;
    EXPECT_EQ(qxm::test::runQxmat("db create materials '" + uri + "' --force").status, 0);
}

}  // namespace
