// qxmat import chemsep with --only: what it asked for is imported, or it fails and leaves
// every database as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;

// The import tests' small ChemSep file.
const std::string kCompounds = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                "import" / "data" / "compounds.xml")
                                   .string();

CommandRun import(const std::string& database, const std::string& arguments) {
    return qxm::test::runQxmat("import chemsep '" + kCompounds + "' --db '" + database + "' " +
                               arguments);
}

bool has(const CommandRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(QxmatImportOnly, NamingNoCompoundFailsAndMakesNoDatabase) {
    const qxm::test::TempDir dir;
    const std::string database = dir.file("new.db").string();
    for (const char* arguments :
         {"--only Nosuch", "--only Nosuch,Other", "--only Nosuch --dry-run"}) {
        const CommandRun run = import(database, arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, "No compound is named \"Nosuch\"")) << arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, "--only names no compound")) << arguments << "\n" << run.output;
        EXPECT_FALSE(has(run, "created materials database")) << arguments << "\n" << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << arguments << ": files left behind";
    }
}

TEST(QxmatImportOnly, NamingNoCompoundLeavesAnExistingDatabaseAsItWas) {
    const qxm::test::TempDir dir;
    const std::string database = dir.file("m.db").string();
    ASSERT_EQ(import(database, "--only Alpha").status, 0);
    const CommandRun run = import(database, "--only Nosuch");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_TRUE(has(qxm::test::runQxmat("component 1 --db '" + database + "'"), "Alpha"));
    EXPECT_EQ(qxm::test::runQxmat("component 2 --db '" + database + "'").status, 1);
    // A name that is missing beside one that is there: the one is imported.
    const CommandRun some = import(database, "--only Nosuch,Beta");
    EXPECT_EQ(some.status, 0) << some.output;
    EXPECT_TRUE(has(some, "No compound is named \"Nosuch\"")) << some.output;
    EXPECT_TRUE(has(some, "1 compounds imported: 1 added")) << some.output;
}

}  // namespace
