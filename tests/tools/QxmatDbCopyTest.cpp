#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace {

qxm::test::CommandRun qxmat(const std::string& arguments) {
    return qxm::test::runQxmat(arguments);
}

int linesOf(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(QxmatDbCopy, CopiesAFileAndPrintsEveryTable) {
    const qxm::test::TempDir dir;
    const std::string from = dir.file("sample.db").string(), to = dir.file("copy.db").string();
    ASSERT_EQ(qxmat("db create materials " + from + " --sample").status, 0);

    const qxm::test::CommandRun copied = qxmat("db copy " + from + " " + to);

    ASSERT_EQ(copied.status, 0) << copied.output;
    EXPECT_NE(copied.output.find("Material "), std::string::npos) << copied.output;
    EXPECT_NE(copied.output.find("MaterialSizeDistribution"), std::string::npos);
    EXPECT_NE(copied.output.find("checksum "), std::string::npos);
    EXPECT_NE(copied.output.find("copied materials database " + from + " -> " + to + "\n"),
              std::string::npos)
        << copied.output;
    // The same rows give the same table lines when copied on.
    const qxm::test::CommandRun again =
        qxmat("db copy " + to + " " + dir.file("again.db").string());
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.substr(0, again.output.rfind("copied")),
              copied.output.substr(0, copied.output.rfind("copied")));
}

TEST(QxmatDbCopy, RefusalsAreOneMessage) {
    const qxm::test::TempDir dir;
    const std::string from = dir.file("sample.db").string(), to = dir.file("taken.db").string();
    ASSERT_EQ(qxmat("db create materials " + from + " --sample").status, 0);
    ASSERT_EQ(qxmat("db create project " + to).status, 0);
    const struct {
        std::string arguments;
        int status;
        std::string says;
    } cases[] = {
        {"db copy " + from + " " + to, 1, "already exists (--force replaces it)"},
        {"db copy " + dir.file("none.db").string() + " " + dir.file("new.db").string(), 1,
         "no database file at"},
        {"db copy " + from + " " + dir.path().string(), 1, "is a folder"},
        {"db copy " + from + " " + from + " --force", 1, "copied onto itself"},
        {"db copy " + from + " 'postgresql://u:secret@localhost/x'", 1, "password"},
        {"db copy " + from, 2, "TO is required"},
    };
    for (const auto& c : cases) {
        const qxm::test::CommandRun run = qxmat(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("secret"), std::string::npos) << run.output;
        if (c.status == 1) {
            EXPECT_EQ(linesOf(run.output), 1) << run.output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.db")));
    // --force replaces the project database by the materials copy.
    EXPECT_EQ(qxmat("db copy " + from + " " + to + " --force").status, 0);
}

TEST(QxmatDbCopy, ADatabaseCommandNamesTheServerItCannotReach) {
    // Nothing listens on port 1: each command that takes a database gives one message
    // naming the server and the database.
    const std::string server = "'postgresql://127.0.0.1:1/teamdb'";
    for (const std::string& command :
         {"component 1 --db " + server, "get 1 --db " + server,
          "mixture --component 1:1:kmol:L --db " + server, "db create materials " + server,
          "db copy " + server + " copy.db"}) {
        const qxm::test::CommandRun run = qxmat(command);
        EXPECT_EQ(run.status, 1) << command << ": " << run.output;
        EXPECT_NE(run.output.find("\"teamdb\" on server 127.0.0.1:1"), std::string::npos)
            << command << ": " << run.output;
    }
}

}  // namespace
