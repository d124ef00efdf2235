// What qxmat writes reaches its file in full, or the command fails: standard output and the
// files of --out and --plot on a full device.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;

bool has(const CommandRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

int timesIn(const std::string& text, const std::string& part) {
    int times = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
    return times;
}

class QxmatOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qxm::test::runQxmat("init '" + project + "'").status, 0);
        ASSERT_EQ(qxm::test::runQxmat("db create materials '" + materials + "' --sample").status,
                  0);
    }
    // qxmat with its standard output on a device that is always full; standard error is
    // what the run gives.
    static CommandRun onAFullDevice(const std::string& arguments) {
        return qxm::test::runQxmat(arguments, "sh -c 'exec \"$0\" \"$@\" >/dev/full'");
    }
    qxm::test::TempDir dir;
    const std::string project = dir.file("project").string();
    const std::string materials = dir.file("materials.db").string();
};

TEST_F(QxmatOutput, EveryCommandWhoseOutputCannotBeWrittenFails) {
    const std::string db = " --db '" + materials + "'";
    const std::string inProject = " --project '" + project + "'";
    const std::string chemsep = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                 "import" / "data" / "compounds.xml")
                                    .string();
    for (const std::string& arguments : {
             std::string("--help"),
             std::string("units"),
             std::string("convert 1 C F"),
             "db create materials '" + dir.file("new.db").string() + "'",
             "db copy '" + materials + "' '" + dir.file("copy.db").string() + "'",
             "component 1" + db,
             "get 1" + db,
             "mixture --component 1:1:kmole:LIQUID1" + db,
             "import chemsep '" + chemsep + "' --dry-run" + db,
             "materials" + inProject,
             "props Water" + inProject,
             "table Water density --from 300 --to 310 --step 5" + inProject,
             "report 22" + inProject,
         }) {
        const CommandRun run = onAFullDevice(arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_EQ(timesIn(run.output, "qxmat: cannot write the output: No space left on device"), 1)
            << arguments << "\n"
            << run.output;
    }
    EXPECT_EQ(onAFullDevice("frobnicate").status, 2) << "a usage error stays one";
}

TEST_F(QxmatOutput, AFileOfOutOrPlotThatCannotBeWrittenFails) {
    const std::string inProject = " --project '" + project + "'";
    for (const std::string& arguments : {
             "report 22 --out /dev/full" + inProject,
             "table Water density --from 300 --to 310 --step 5 --plot /dev/full" + inProject,
         }) {
        const CommandRun run = qxm::test::runQxmat(arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_TRUE(has(run, "cannot write /dev/full: No space left on device"))
            << arguments << "\n"
            << run.output;
        EXPECT_FALSE(has(run, "wrote") || has(run, "plotted")) << arguments << "\n" << run.output;
    }
}

}  // namespace
