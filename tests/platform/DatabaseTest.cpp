#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <optional>

#include "ItemRows.h"
#include "ServerTest.h"
#include "TestSupport.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::Database;
using qxm::DbError;
using qxm::Recordset;
using qxm::RecordsetType;

constexpr const wchar_t* kScript =
    L"CREATE TABLE [Item] ([ItemID] INTEGER PRIMARY KEY, [Name] VARCHAR(255), [Value] REAL);"
    L"INSERT INTO [Item] VALUES (1, 'one', 1.0);";

std::wstring wide(const std::filesystem::path& path) {
    return qxm::fromUtf8(path.string());
}
std::wstring connect(const std::wstring& name) {
    return qxm::ConnectString::make(name, L"pw");
}
std::wstring connect(const std::filesystem::path& path) {
    return connect(wide(path));
}

std::wstring openError(const std::filesystem::path& path) {
    Database db;
    try {
        db.Open(connect(path));
    } catch (const DbError& error) {
        EXPECT_FALSE(db.IsOpen());
        return error.text();
    }
    return L"(opened)";
}

using qxm::test::addItem;
using qxm::test::count;

// Runs body in a child process and gives its exit status; the child never returns.
int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DatabaseTest : public ::testing::Test {
protected:
    // items.db in dir, or on the test server a database of its own.
    void SetUp() override {
        if (qxm::test::onServer())
            server.emplace(kScript);
        else
            Database::Create(wide(file), kScript);
    }
    std::wstring name() const { return server ? server->name() : wide(file); }

    qxm::test::TempDir dir;
    std::filesystem::path file = dir.file("items.db");
    std::optional<qxm::test::ScriptDatabase> server;
};

TEST_F(DatabaseTest, OpensExistingDatabasesOnlyWithClearErrors) {
    QXM_SQLITE_ONLY("files that are missing or not databases");
    std::ofstream(dir.file("text.db"))
        << "This is a text file, long enough to have a header. " + std::string(200, '.');
    std::filesystem::create_directory(dir.file("folder.db"));
    const struct {
        std::filesystem::path path;
        const wchar_t* message;
    } cases[] = {
        {dir.file("missing.db"), L"does not exist"},
        {dir.file("no/such/dir.db"), L"does not exist"},
        {dir.file("text.db"), L"file is not a database"},
        {dir.file("folder.db"), L"is not a database file"},
    };
    for (const auto& c : cases) {
        const std::wstring text = openError(c.path);
        EXPECT_NE(text.find(c.message), std::wstring::npos) << c.path << ": " << qxm::toUtf8(text);
        EXPECT_EQ(text.find(L"pw"), std::wstring::npos) << "the password stays hidden";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));
    Database db;
    db.Open(connect(file));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetName(), wide(file));
    EXPECT_FALSE(db.IsReadOnly());
}

TEST_F(DatabaseTest, CreateRefusesAnExistingDatabaseAndLeavesNothingWhenTheScriptFails) {
    EXPECT_THROW(Database::Create(name(), kScript), DbError);
    Database db;
    db.Open(connect(name()));
    EXPECT_EQ(count(db), 1) << "the existing database is untouched";

    qxm::test::ScratchDatabase broken("broken.db");
    try {
        Database::Create(broken.name(),
                         L"CREATE TABLE [A] ([X] INTEGER); CREATE TABLE [A] ([Y] INTEGER);");
        ADD_FAILURE() << "the broken script ran";
    } catch (const DbError& error) {
        EXPECT_NE(error.text().find(L"already exists"), std::wstring::npos) << error.what();
    }
    if (qxm::test::onServer()) {
        // The database is still empty: a script creates it again.
        Database::Create(broken.name(), kScript);
    } else {
        EXPECT_FALSE(std::filesystem::exists(qxm::toUtf8(broken.name())));
    }
}

// Databases are files: the engine's in-memory name and its URIs are refused as paths, so
// that no database is silently kept in memory or opened with options from the name.
TEST_F(DatabaseTest, OnlyFilePathsNameDatabases) {
    QXM_SQLITE_ONLY("the forms of file paths");
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const std::wstring path : {L"", L":memory:", L"file:x.db", L"file:x.db?mode=memory",
                                    L"FILE:x.db", L"file::memory:?cache=shared"}) {
        for (const auto& attempt : std::initializer_list<std::function<void()>>{
                 [&] { Database().Open(L";DATABASE=" + path + L";"); },
                 [&] { Database::Create(path, kScript); },
                 [&] { qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, path); },
                 [&] { qxm::DatabaseSchema::replace(qxm::DatabaseKind::Materials, path); }}) {
            try {
                attempt();
                ADD_FAILURE() << qxm::toUtf8(path) << " was taken";
            } catch (const DbError& error) {
                EXPECT_FALSE(error.text().empty());
                if (!path.empty()) {
                    EXPECT_NE(error.text().find(path), std::wstring::npos);
                }
            }
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no file was made beside items.db";
    // A file of such a name is reached by a path that is not one of the forms.
    Database::Create(L"./file:x.db", kScript);
    Database named;
    named.Open(connect(dir.path() / "file:x.db"));
    EXPECT_EQ(count(named), 1);
    std::filesystem::current_path(here);
}

TEST_F(DatabaseTest, CreateNeverWritesThroughALinkOrIntoAFolderThatIsMissing) {
    QXM_SQLITE_ONLY("links and folders");
    const auto target = dir.file("target.db");
    std::filesystem::create_symlink(target, dir.file("link.db"));
    EXPECT_THROW(Database::Create(wide(dir.file("link.db")), kScript), DbError);
    EXPECT_FALSE(std::filesystem::exists(target)) << "the link's target was not made";
    try {
        Database::Create(wide(dir.file("no/such/dir.db")), kScript);
        ADD_FAILURE() << "created in a missing folder";
    } catch (const DbError& error) {
        EXPECT_NE(error.text().find(L"No such file or directory"), std::wstring::npos)
            << error.what();
    }
}

TEST_F(DatabaseTest, OneConnectionPerFileSoOneTransactionCoversEveryHandle) {
    Database first, second;
    first.Open(connect(name()));
    // Another spelling of the file; on a server the same connect string.
    second.Open(qxm::test::onServer() ? connect(name()) : connect(dir.path() / "." / "items.db"));
    EXPECT_EQ(first.connection(), second.connection());

    first.BeginTrans();
    addItem(second, 2);
    EXPECT_EQ(second.GetTransactionDepth(), 1);
    first.Rollback();
    EXPECT_EQ(count(first), 1) << "the write through the other handle was in the transaction";

    first.BeginTrans();
    second.BeginTrans();  // nested: a savepoint
    addItem(first, 3);
    second.Rollback();
    EXPECT_EQ(first.GetTransactionDepth(), 1);
    addItem(first, 4);
    first.CommitTrans();
    EXPECT_EQ(first.GetTransactionDepth(), 0);
    EXPECT_EQ(count(second), 2);
    first.CommitTrans();  // nothing open: nothing happens
}

TEST_F(DatabaseTest, AReadOnlyHandleNeverWrites) {
    Database db;
    db.Open(connect(name()), true);
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(count(db), 1);
    EXPECT_THROW(addItem(db, 2), DbError);
    EXPECT_THROW(db.Execute(L"DELETE FROM [Item]"), DbError);
    Database writer;
    writer.Open(connect(name()));
    EXPECT_EQ(count(writer), 1);

    // A write refused inside a transaction undoes only itself: the transaction goes on.
    writer.BeginTrans();
    addItem(writer, 3);
    EXPECT_THROW(addItem(db, 4), DbError);
    EXPECT_EQ(writer.GetTransactionDepth(), 1);
    writer.CommitTrans();
    EXPECT_EQ(count(writer), 2) << "the transaction's own row is kept";
}

TEST_F(DatabaseTest, AFileWithoutWritePermissionsOpensReadOnlyForEveryUser) {
    QXM_SQLITE_ONLY("file permissions");
    // In this process, whoever runs it: a superuser could write the file, but it was made
    // read-only.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    Database db;
    db.Open(connect(file));
    EXPECT_TRUE(db.IsReadOnly());
    db.BeginTrans();
    try {
        addItem(db, 2);
        ADD_FAILURE() << "wrote a read-only file";
    } catch (const DbError& error) {
        EXPECT_NE(error.text().find(L"readonly"), std::wstring::npos) << error.what();
    }
    EXPECT_EQ(db.GetTransactionDepth(), 1) << "the refused write ended nothing but itself";
    db.CommitTrans();
    EXPECT_EQ(count(db), 1);
    db.Close();
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    db.Open(connect(file));
    EXPECT_FALSE(db.IsReadOnly());
    addItem(db, 2);
    EXPECT_EQ(count(db), 2);
}

TEST_F(DatabaseTest, AFileTheProcessMayNotWriteOpensReadOnly) {
    QXM_SQLITE_ONLY("file permissions");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // As an unprivileged user, even when the tests run as root.
    const int status = inChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        Database db;
        db.Open(connect(file));
        if (!db.IsReadOnly() || count(db) != 1) return 3;
        try {
            addItem(db, 2);
            return 4;
        } catch (const DbError& error) {
            if (error.text().find(L"readonly") == std::wstring::npos) return 5;
        }
        return count(db) == 1 ? 0 : 6;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(DatabaseTest, ALockedDatabaseIsAnErrorAfterTheBusyTimeout) {
    QXM_SQLITE_ONLY("SQLite's own lock, taken with BEGIN IMMEDIATE");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // Another process writes the database and holds it until told to stop.
    const pid_t writer = fork();
    if (writer == 0) {
        Database db;
        db.Open(connect(file));
        db.Execute(L"BEGIN IMMEDIATE; INSERT INTO [Item] VALUES (50, 'other', 0);");
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(1);
        if (read(release[0], &c, 1) != 1) _exit(1);
        db.Execute(L"ROLLBACK");
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    const int timeout = Database::GetBusyTimeout();
    Database::SetBusyTimeout(50);
    {
        Database db;
        db.Open(connect(file));
        EXPECT_EQ(count(db), 1) << "reading goes on while the other process writes";
        // A transaction for writing takes the write lock when it begins, after the wait.
        try {
            db.BeginTrans();
            ADD_FAILURE() << "began writing a locked database";
        } catch (const DbError& error) {
            EXPECT_NE(error.text().find(L"locked"), std::wstring::npos) << error.what();
        }
        EXPECT_EQ(db.GetTransactionDepth(), 0);
        try {
            addItem(db, 2);
            ADD_FAILURE() << "wrote into a locked database";
        } catch (const DbError& error) {
            EXPECT_NE(error.text().find(L"locked"), std::wstring::npos) << error.what();
        }
        if (write(release[1], &c, 1) != 1) ADD_FAILURE();
        int status = 0;
        waitpid(writer, &status, 0);
        addItem(db, 3);
        EXPECT_EQ(count(db), 2);
    }
    Database::SetBusyTimeout(timeout);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(DatabaseTest, ANewFileAtAnOldPathGetsItsOwnConnection) {
    QXM_SQLITE_ONLY("a file removed and made again");
    Database old;
    old.Open(connect(file));
    std::filesystem::remove(file);
    Database::Create(wide(file),
                     L"CREATE TABLE [Item] ([ItemID] INTEGER PRIMARY KEY, [Name], [Value]);");
    Database fresh;
    fresh.Open(connect(file));
    EXPECT_NE(old.connection(), fresh.connection());
    EXPECT_EQ(count(fresh), 0);
}

}  // namespace
