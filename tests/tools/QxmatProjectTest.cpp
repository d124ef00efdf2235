// qxmat over a project folder: init makes the sample project, and the commands read it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

class QxmatProject : public ::testing::Test {
protected:
    void SetUp() override {
        const CommandRun init = runQxmat("init '" + folder.string() + "'");
        ASSERT_EQ(init.status, 0) << init.output;
    }
    CommandRun run(const std::string& command, const std::string& arguments = "") const {
        return runQxmat(command + " --project '" + folder.string() + "' " + arguments);
    }
    qxm::test::TempDir dir;
    const std::filesystem::path folder = dir.file("sample project");
};

TEST_F(QxmatProject, InitLaysOutTheDatabasesAsTheConnectionManagerFindsThem) {
    for (const char* file : {"project.db", "materials.db", "results.db", "steps/step1.db"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
}

TEST_F(QxmatProject, InitRefusesAFolderThatIsNotEmpty) {
    const auto before = std::filesystem::last_write_time(folder / "materials.db");
    const CommandRun again = runQxmat("init '" + folder.string() + "'");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("is not an empty folder"), std::string::npos) << again.output;
    EXPECT_EQ(std::filesystem::last_write_time(folder / "materials.db"), before);

    const auto file = dir.file("a file");
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(runQxmat("init '" + file.string() + "'").status, 1);
    const auto empty = dir.file("empty");
    std::filesystem::create_directory(empty);
    EXPECT_EQ(runQxmat("init '" + empty.string() + "'").status, 0) << "an empty folder is fine";
}

TEST_F(QxmatProject, MaterialsListsEveryMaterialWithItsKindAndComponents) {
    const CommandRun list = run("materials");
    ASSERT_EQ(list.status, 0) << list.output;
    for (const char* line :
         {"    1  Water                     PureComp         itself\n",
          "   19  Process water             PureComp         the data of Water (1)\n",
          "   20  Aqueous ethanol           Mixture          Water 60 kg Liquid, Ethanol 40 kg "
          "Liquid\n",
          "   25  Yeast cells               Cell             Water 0.7 kg Cell1, Dry cell mass "
          "0.3 kg Cell1\n"})
        EXPECT_NE(list.output.find(line), std::string::npos) << line << list.output;
}

TEST_F(QxmatProject, AFolderWithoutAProjectIsRefused) {
    const struct {
        std::string folder;
        const char* message;
    } cases[] = {{dir.file("missing").string(), "no project folder"},
                 {dir.path().string(), "holds no project: project.db is missing"}};
    for (const auto& c : cases) {
        const CommandRun list = runQxmat("materials --project '" + c.folder + "'");
        EXPECT_EQ(list.status, 1) << c.folder;
        EXPECT_NE(list.output.find(c.message), std::string::npos) << list.output;
    }
}

}  // namespace
