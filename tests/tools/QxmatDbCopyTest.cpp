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

// One server database under two spellings of its connect string (a URI and key-value text,
// parameters in another order, the default port written out or left to libpq, another user)
// is one database: the copy is refused before any server is reached. libpq's own defaults decide,
// not the environment of the test.
TEST(QxmatDbCopy, AServerDatabaseUnderAnotherSpellingIsCopiedOntoItself) {
    const std::string libpqDefaults = "env -u PGHOST -u PGPORT -u PGUSER -u PGDATABASE";
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"postgresql://127.0.0.1:1/m", "host=127.0.0.1 port=1 dbname=m"},
        {"host=127.0.0.1 port=1 dbname=m", "dbname=m port=1 host=127.0.0.1"},
        {"postgresql://127.0.0.1/m", "host=127.0.0.1 port=5432 dbname=m"},
        {"postgresql://u@LocalHost:1/m", "host=localhost port=1 user=u dbname=m"},
        {"postgresql://u@127.0.0.1:1", "host=127.0.0.1 port=1 user=u dbname=u"},
        {"postgresql://u@127.0.0.1:1/m", "host=127.0.0.1 port=1 user=other dbname=m"},
    };
    for (const auto& c : cases) {
        const std::string arguments = "db copy '" + std::string(c.from) + "' '" + c.to + "'";
        const qxm::test::CommandRun run = qxm::test::runQxmat(arguments, libpqDefaults);
        EXPECT_EQ(run.status, 1) << arguments << ": " << run.output;
        EXPECT_NE(run.output.find("is copied onto itself"), std::string::npos)
            << arguments << ": " << run.output;
    }
    // Another database or port of one server is another database, and so is the database
    // named after another user.
    for (const char* to : {"host=127.0.0.1 port=1 dbname=n", "host=127.0.0.1 port=2 dbname=m",
                           "host=127.0.0.1 port=1 user=n"}) {
        const qxm::test::CommandRun run = qxm::test::runQxmat(
            "db copy 'postgresql://u@127.0.0.1:1/m' '" + std::string(to) + "'", libpqDefaults);
        EXPECT_EQ(run.status, 1) << to << ": " << run.output;
        EXPECT_EQ(run.output.find("onto itself"), std::string::npos) << to << ": " << run.output;
        EXPECT_NE(run.output.find("Cannot connect"), std::string::npos) << to << ": " << run.output;
    }
}

// A password in a connect string is refused, and no message shows it: every command that
// takes a database names it with the password masked.
TEST(QxmatDbCopy, NoMessageShowsThePasswordOfAConnectString) {
    const qxm::test::TempDir dir;
    const std::string file = dir.file("m.db").string();
    ASSERT_EQ(qxmat("db create materials " + file + " --sample").status, 0);
    for (const std::string server :
         {"'postgresql://u:secret@127.0.0.1:1/m'", "'postgresql://u@127.0.0.1:1/m?password=secret'",
          "'host=127.0.0.1 port=1 password=secret dbname=m'"}) {
        for (const std::string& command :
             {"component 1 --db " + server, "get 1 --db " + server,
              "set 1 TCrit 500 --db " + server,
              "mixture --component 1:1:kmole:LIQUID1 --db " + server,
              "import chemsep none.xml --db " + server, "db create materials " + server,
              "db copy " + server + " " + dir.file("copy.db").string(),
              "db copy " + file + " " + server,
              "flash --package WATERALC --component 1:1:kmole:LIQUID1 --db " + server}) {
            const qxm::test::CommandRun run = qxmat(command);
            EXPECT_EQ(run.status, 1) << command << ": " << run.output;
            EXPECT_EQ(run.output.find("secret"), std::string::npos)
                << command << ": " << run.output;
            EXPECT_NE(run.output.find("password"), std::string::npos)
                << command << ": " << run.output;
        }
    }
    const qxm::test::CommandRun shown =
        qxmat("component 1 --db 'postgresql://u:secret@127.0.0.1:1/m'");
    EXPECT_NE(shown.output.find("\"postgresql://u:***@127.0.0.1:1/m\""), std::string::npos)
        << shown.output;
}

}  // namespace
