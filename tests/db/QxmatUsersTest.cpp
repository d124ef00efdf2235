#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SchemaDatabase.h"
#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::test::CommandRun;
using qxm::test::runQxmat;

// qxmat users on a materials database made from the schema (a file, or a database on the
// test server when the tests run against one).
class QxmatUsersTest : public ::testing::Test {
protected:
    // Quoted for the shell.
    std::string database() const {
        std::string quoted(1, '\'');
        quoted += qxm::toUtf8(db.materialsPath());
        return quoted += '\'';
    }
    CommandRun users(const std::string& arguments) {
        return runQxmat("users " + arguments + " --db " + database() + " < /dev/null");
    }
    // users add with the password on standard input.
    CommandRun add(const std::string& arguments, const std::string& password) {
        const auto file = db.dir() / "password";
        std::ofstream(file) << password << "\n";
        return runQxmat("users add " + arguments + " --password-stdin --db " + database() + " < '" +
                        file.string() + "'");
    }
    void execute(const std::wstring& sql) {
        qxm::Database materials;
        materials.Open(qxm::ConnectString::make(db.materialsPath(), L""));
        materials.Execute(sql);
    }
    // The stored hash of the user's password.
    std::string hashOf(const std::string& name) {
        qxm::Database materials;
        materials.Open(qxm::ConnectString::make(db.materialsPath(), L""));
        qxm::Recordset rows(materials);
        rows.Open(qxm::RecordsetType::Table, L"UserAccount");
        rows.SetCurrentIndex(L"PrimaryKey");
        return rows.Seek(L"=", qxm::DbKey{name}) ? qxm::toUtf8(rows.GetText(L"PasswordHash"))
                                                 : std::string();
    }

    qxm::test::SchemaDatabase db;
};

TEST_F(QxmatUsersTest, AddListAndRemoveKeepOnlyTheHashOfEachPassword) {
    EXPECT_EQ(users("list").output, "");
    ASSERT_EQ(add("carol", "carols password").status, 0);
    const CommandRun added = add("alice", "alices password");
    EXPECT_EQ(added.status, 0) << added.output;
    EXPECT_NE(added.output.find("Added user alice"), std::string::npos);
    EXPECT_EQ(users("list").output, "alice\ncarol\n");
    EXPECT_EQ(users("list --format csv").output, "name\nalice\ncarol\n");
    const std::string hash = hashOf("alice");
    EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
    EXPECT_EQ(hash.find("alices password"), std::string::npos);

    const CommandRun again = add("alice", "another password");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("exists"), std::string::npos) << again.output;
    EXPECT_EQ(hashOf("alice"), hash);
    EXPECT_EQ(add("alice --replace", "another password").status, 0);
    EXPECT_NE(hashOf("alice"), hash);

    EXPECT_EQ(users("remove alice").status, 0);
    const CommandRun gone = users("remove alice");
    EXPECT_EQ(gone.status, 1);
    EXPECT_NE(gone.output.find("no user alice"), std::string::npos) << gone.output;
    EXPECT_EQ(users("list").output, "carol\n");
}

TEST_F(QxmatUsersTest, BadNamesAndPasswordsAreRefusedAndAddNoUser) {
    const struct {
        const char* name;
        const char* password;
        int status;
        const char* message;
    } cases[] = {
        {"'al ice'", "long enough", 2, "letters, digits"},
        {"''", "long enough", 2, "cannot be empty"},
        {"alice", "short", 2, "at least 8"},
        {"alice", "", 2, "at least 8"},
    };
    for (const auto& c : cases) {
        const CommandRun r = add(c.name, c.password);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << "\n" << r.output;
    }
    // Never from an argument, nor from a standard input that is no terminal unless asked.
    const CommandRun piped = users("add alice");
    EXPECT_EQ(piped.status, 1);
    EXPECT_NE(piped.output.find("--password-stdin"), std::string::npos) << piped.output;
    EXPECT_EQ(users("add alice --password-stdin").status, 1) << "no line on standard input";
    EXPECT_EQ(users("list").output, "");
}

TEST_F(QxmatUsersTest, ADatabaseMadeBeforeUsersGetsTheTableWithItsFirstUser) {
    execute(L"DROP TABLE [UserAccount]");
    EXPECT_EQ(users("list").status, 0);
    EXPECT_EQ(users("remove alice").status, 1);
    // Such a database is still a materials database to copy.
    const std::string copy = (db.dir() / "copy.db").string();
    const CommandRun copied = runQxmat("db copy " + database() + " '" + copy + "'");
    EXPECT_EQ(copied.status, 0) << copied.output;
    EXPECT_EQ(add("alice", "alices password").status, 0);
    EXPECT_EQ(users("list").output, "alice\n");
    // And the copy of one with users has them.
    const std::string withUsers = (db.dir() / "with-users.db").string();
    ASSERT_EQ(runQxmat("db copy " + database() + " '" + withUsers + "'").status, 0);
    EXPECT_EQ(runQxmat("users list --db '" + withUsers + "'").output, "alice\n");
}

}  // namespace
