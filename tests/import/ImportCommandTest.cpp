#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ServerDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

const std::string kFixture =
    (std::filesystem::path(__FILE__).parent_path() / "data" / "compounds.xml").string();

qxm::test::CommandRun qxmat(const std::string& arguments) {
    return qxm::test::runQxmat(arguments);
}

bool has(const qxm::test::CommandRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// The fixture with other names and CAS codes: compounds no other file has.
std::string otherCompounds(const qxm::test::TempDir& dir) {
    std::ifstream in(kFixture);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"111-11-1", "444-44-4"},
                                   {"222-22-2", "555-55-5"},
                                   {"333-33-3", "666-66-6"},
                                   {"\"Alpha\"", "\"Delta\""},
                                   {"\"Beta\"", "\"Epsilon\""},
                                   {"\"Gamma\"", "\"Zeta\""}})
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    const std::string file = dir.file("other.xml").string();
    std::ofstream(file) << text;
    return file;
}

// The (identifier, CAS code) of every material of the database.
std::set<std::pair<long, std::wstring>> materials(const std::wstring& database) {
    qxm::Database db;
    db.Open(qxm::ConnectString::make(database, L""));
    qxm::Recordset rows(db);
    rows.Open(qxm::RecordsetType::Snapshot, L"Material");
    std::set<std::pair<long, std::wstring>> all;
    for (; !rows.IsEOF(); rows.MoveNext())
        all.emplace(rows.GetLong(L"MaterialID"), rows.GetText(L"CASCode"));
    return all;
}

TEST(QxmatImport, ImportsIntoANewDatabaseAndAgainInPlace) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    const qxm::test::CommandRun first =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "'");
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(has(first, "created materials database")) << first.output;
    EXPECT_TRUE(has(first, "3 compounds imported: 3 added, 0 updated; 0 skipped.")) << first.output;
    EXPECT_TRUE(has(first, "1  liquid density, equation 105")) << first.output;

    const qxm::test::CommandRun again =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --only Alpha,GAMMA");
    EXPECT_TRUE(has(again, "2 compounds imported: 0 added, 2 updated; 0 skipped.")) << again.output;

    const qxm::test::CommandRun shown = qxmat("component 2 --db '" + db + "'");
    EXPECT_TRUE(has(shown, "Component 2: Beta")) << shown.output;
}

TEST(QxmatImport, DryRunWritesNothing) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    const qxm::test::CommandRun run =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --dry-run --first-id 7");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "3 compounds would be imported")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(db));
}

TEST(QxmatImport, BadFilesAndBadOptionsFail) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    std::ofstream(dir.file("bad.xml")) << "<compounds><compound>";
    const qxm::test::CommandRun bad =
        qxmat("import chemsep '" + dir.file("bad.xml").string() + "' --db '" + db + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(has(bad, "is not well-formed XML")) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(db)) << "the new database is not left behind";

    EXPECT_NE(qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --first-id 0").status, 0);
}

// --report lists each compound's properties that take an estimate or the default; a report
// that cannot be written fails the command, after the import.
TEST(QxmatImport, ReportListsWhatTakesADefaultOrAnEstimate) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    const std::string report = dir.file("defaults.tsv").string();
    const qxm::test::CommandRun run =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --report '" + report + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "Compounds that take an estimate or the library's default")) << run.output;
    std::ifstream in(report);
    std::string header, line;
    std::getline(in, header);
    EXPECT_EQ(header, "compound\tproperty\treason");
    std::set<std::string> lines;
    while (std::getline(in, line)) lines.insert(line);
    EXPECT_TRUE(
        lines.contains("Gamma\tvapour pressure\tthe library's default, 0 Pa: the file has "
                       "no correlation for it"));
    for (const std::string& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), 2) << l;

    const qxm::test::CommandRun unwritable =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --report '" +
              dir.file("none/r.tsv").string() + "'");
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
    EXPECT_TRUE(has(unwritable, "r.tsv")) << unwritable.output;
}

// Another process holds the database: one that reads it too (EXCLUSIVE) past the busy timeout
// of every open, or another writer (IMMEDIATE, as an import is), which the import's write lock
// waits for up to --wait.
TEST(QxmatImport, ALockedDatabaseIsWaitedForThenChangesNothingAndSaysSo) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    ASSERT_EQ(qxmat("db create materials '" + db + "'").status, 0);
    const std::string import = "import chemsep '" + kFixture + "' --db '" + db + "'";
    const auto lock = [&db](const std::string& mode) {
        FILE* locker = popen(("sqlite3 '" + db + "'").c_str(), "w");
        std::fputs(("BEGIN " + mode + ";\n").c_str(), locker);
        std::fflush(locker);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return locker;
    };
    const auto unlock = [](FILE* locker) {
        std::fputs("ROLLBACK;\n.quit\n", locker);
        pclose(locker);
    };

    for (const std::string mode : {"EXCLUSIVE", "IMMEDIATE"}) {
        FILE* locker = lock(mode);
        const qxm::test::CommandRun refused = qxmat(import + " --wait 0.5");
        unlock(locker);
        EXPECT_EQ(refused.status, 1) << mode;
        EXPECT_TRUE(has(refused, "locked")) << refused.output;
        EXPECT_TRUE(has(refused, "Nothing was changed.")) << refused.output;
    }
    const qxm::test::CommandRun after = qxmat(import + " --dry-run");
    EXPECT_TRUE(has(after, "3 added")) << after.output;

    // Held past the busy timeout of every other open (2 s), within the import's own wait.
    FILE* locker = lock("IMMEDIATE");
    auto waited = std::async(std::launch::async, [&] { return qxmat(import); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    unlock(locker);
    const qxm::test::CommandRun done = waited.get();
    EXPECT_EQ(done.status, 0) << done.output;
    EXPECT_TRUE(has(done, "3 added")) << done.output;
}

// Several imports into one database at once, of the same file and of two files: each
// chooses its new identifiers inside the write lock, so every one succeeds and each
// compound ends up once, under an identifier of its own.
TEST(QxmatImport, ImportsRunningAtOnceAllSucceed) {
    qxm::test::TempDir dir;
    // A file, or on the test server a database of its own.
    qxm::test::ScratchDatabase target("m.db");
    const std::string db = qxm::toUtf8(target.name());
    ASSERT_EQ(qxmat("db create materials '" + db + "'").status, 0);
    const std::string files[] = {kFixture, otherCompounds(dir)};

    std::vector<std::future<qxm::test::CommandRun>> runs;
    for (int i = 0; i < 4; ++i)
        runs.push_back(std::async(std::launch::async, [&, i] {
            return qxmat("import chemsep '" + files[i % 2] + "' --db '" + db + "'");
        }));
    for (auto& run : runs) {
        const qxm::test::CommandRun done = run.get();
        EXPECT_EQ(done.status, 0) << done.output;
        EXPECT_TRUE(has(done, "3 compounds imported")) << done.output;
    }

    const auto stored = materials(target.name());
    std::set<std::wstring> codes;
    for (const auto& [id, code] : stored) codes.insert(code);
    EXPECT_EQ(stored.size(), 6u);
    EXPECT_EQ(codes, (std::set<std::wstring>{L"111-11-1", L"222-22-2", L"333-33-3", L"444-44-4",
                                             L"555-55-5", L"666-66-6"}));
}

}  // namespace
