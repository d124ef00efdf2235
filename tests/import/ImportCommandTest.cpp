#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TestSupport.h"

namespace {

const std::string kFixture =
    (std::filesystem::path(__FILE__).parent_path() / "data" / "compounds.xml").string();

qxm::test::CommandRun qxmat(const std::string& arguments) {
    return qxm::test::runQxmat(arguments);
}

bool has(const qxm::test::CommandRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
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

// Another process holds the database's write lock past the busy timeout.
TEST(QxmatImport, ALockedDatabaseChangesNothingAndSaysSo) {
    qxm::test::TempDir dir;
    const std::string db = dir.file("m.db").string();
    ASSERT_EQ(qxmat("db create materials '" + db + "'").status, 0);
    FILE* locker = popen(("sqlite3 '" + db + "'").c_str(), "w");
    ASSERT_NE(locker, nullptr);
    std::fputs("BEGIN EXCLUSIVE;\n", locker);
    std::fflush(locker);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const qxm::test::CommandRun run = qxmat("import chemsep '" + kFixture + "' --db '" + db + "'");
    std::fputs("ROLLBACK;\n.quit\n", locker);
    pclose(locker);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(has(run, "locked")) << run.output;
    EXPECT_TRUE(has(run, "Nothing was changed.")) << run.output;
    const qxm::test::CommandRun after =
        qxmat("import chemsep '" + kFixture + "' --db '" + db + "' --dry-run");
    EXPECT_TRUE(has(after, "3 added")) << after.output;
}

}  // namespace
