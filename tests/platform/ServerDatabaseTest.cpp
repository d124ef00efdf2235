// What only a server database meets: sessions that end under the library, other clients
// writing at the same time, connect strings, passwords and roles.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "ItemRows.h"
#include "ServerTest.h"
#include "qxmaterial/platform/Configuration.h"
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
using qxm::test::ServerSession;

// Quoted names and types both engines read, so that these tests need no translation.
constexpr const wchar_t* kScript =
    L"CREATE TABLE \"Item\" (\"ItemID\" BIGINT PRIMARY KEY, \"Name\" VARCHAR(255), "
    L"\"Value\" DOUBLE PRECISION);"
    L"INSERT INTO \"Item\" VALUES (1, 'one', 0);";

constexpr const char* kPassword = "no-such-Secret-42";

std::wstring connect(const std::wstring& name, const std::string& password = kPassword) {
    return qxm::ConnectString::make(name, qxm::fromUtf8(password));
}

using qxm::test::addItem;
using qxm::test::count;

// One read-modify-write transaction through a record set: item 1's value goes up by one.
void increment(Database& db) {
    db.BeginTrans();
    try {
        Recordset rows(db);
        rows.Open(RecordsetType::Table, L"Item");
        rows.SetCurrentIndex(L"PrimaryKey");
        if (!rows.Seek(L"=", {1L})) throw DbError(L"item 1 is missing");
        const double value = rows.GetDouble(L"Value");
        rows.Edit();
        rows.SetDouble(L"Value", value + 1);
        rows.Update();
        db.CommitTrans();
    } catch (const DbError&) {
        db.Rollback();
        throw;
    }
}

// The error text of what, or "(no error)".
template <typename What>
std::wstring errorOf(What what) {
    try {
        what();
    } catch (const DbError& error) {
        return error.text();
    }
    return L"(no error)";
}

bool contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// A port on the loopback address where nothing listens.
int closedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// The library's configuration from settings while it lives.
class ConfigurationFile {
public:
    explicit ConfigurationFile(const std::string& settings) {
        std::ofstream(file_) << settings;
        setenv(qxm::Configuration::kEnvironmentVariable, file_.c_str(), 1);
        qxm::Configuration::reload();
    }
    ~ConfigurationFile() {
        unsetenv(qxm::Configuration::kEnvironmentVariable);
        qxm::Configuration::reload();
    }
    ConfigurationFile(const ConfigurationFile&) = delete;
    ConfigurationFile& operator=(const ConfigurationFile&) = delete;

private:
    qxm::test::TempDir dir_;
    std::filesystem::path file_ = dir_.file("qxmaterial.conf");
};

class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXM_SERVER_ONLY();
        items.emplace(kScript, "items.db");
        db.Open(connect(name()));
    }
    const std::wstring& name() const { return items->name(); }
    std::wstring where() const {
        return L"database \"" + qxm::fromUtf8(items->serverDatabase()) + L"\" on server";
    }
    // Ends every session of the library to the database, as an administrator (or a server
    // restart) would.
    void terminateSessions() {
        ServerSession(items->serverDatabase())
            .run(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                "current_database() AND pid <> pg_backend_pid()");
    }

    std::optional<qxm::test::ScriptDatabase> items;
    Database db;
};

TEST_F(ServerDatabaseTest, ALostSessionIsAnErrorAndTheNextOperationReconnects) {
    db.BeginTrans();
    addItem(db, 2);
    terminateSessions();
    const std::wstring text = errorOf([&] { addItem(db, 3); });
    EXPECT_TRUE(contains(text, L"terminating connection") || contains(text, L"server closed"))
        << qxm::toUtf8(text);
    EXPECT_TRUE(contains(text, where())) << qxm::toUtf8(text);
    EXPECT_EQ(db.GetTransactionDepth(), 0) << "the transaction went with the session";
    EXPECT_EQ(count(db), 1) << "nothing of the transaction was written";
    addItem(db, 4);
    EXPECT_EQ(count(db), 2);

    // Outside a transaction too: one error, then the session is back.
    terminateSessions();
    EXPECT_NE(errorOf([&] { count(db); }), L"(no error)");
    EXPECT_EQ(count(db), 2);
    db.CommitTrans();  // nothing open
}

// A session no one holds is kept for the next open, which sees it as a new one would: a
// column another client added meanwhile, and a new session when the server ended the kept one.
TEST_F(ServerDatabaseTest, ASessionKeptForTheNextOpenIsCurrent) {
    EXPECT_EQ(count(db), 1);
    db.Close();
    ServerSession(items->serverDatabase()).run("ALTER TABLE \"Item\" ADD COLUMN \"Note\" TEXT");
    db.Open(connect(name()));
    {
        Recordset rows(db);
        rows.Open(RecordsetType::Dynaset, L"Item");
        EXPECT_GE(rows.GetFieldIndex(L"Note"), 0);
    }
    db.Close();
    terminateSessions();
    db.Open(connect(name()));
    EXPECT_EQ(errorOf([&] { count(db); }), L"(no error)");
    EXPECT_EQ(count(db), 1);
}

// Processes that read a row and write it back in one transaction wait for each other's
// write lock: none of their updates is lost and none fails.
TEST_F(ServerDatabaseTest, ReadModifyWriteTransactionsOfSeveralProcessesAllGoIn) {
    db.Close();  // no session of this process is carried into the children
    constexpr int kProcesses = 4, kTransactions = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            int failed = 0;
            try {
                Database own;
                own.Open(connect(name()));
                for (int t = 0; t < kTransactions; ++t) {
                    try {
                        increment(own);
                    } catch (const DbError&) {
                        ++failed;
                    }
                }
            } catch (...) {
                _exit(2);
            }
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process saw errors";
    }
    db.Open(connect(name()));
    Recordset rows(db);
    rows.Open(RecordsetType::Dynaset, L"Item");
    EXPECT_EQ(rows.GetDouble(L"Value"), kProcesses * kTransactions);
}

// Another client's writing transaction holds the write lock: beginning one here fails after
// the busy timeout with a clear error, reading goes on, and the lock is had once it is free.
TEST_F(ServerDatabaseTest, AWriterOfAnotherClientIsWaitedForNoLongerThanTheBusyTimeout) {
    const qxm::test::BusyTimeout shortWait(200);
    {
        ServerSession other(items->serverDatabase());
        other.run("BEGIN; SELECT pg_advisory_xact_lock(7433048)");
        EXPECT_EQ(count(db), 1) << "reading goes on while the other client writes";
        const auto start = std::chrono::steady_clock::now();
        const std::wstring text = errorOf([&] { db.BeginTrans(); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "no hang";
        EXPECT_TRUE(contains(text, L"lock")) << qxm::toUtf8(text);
        EXPECT_TRUE(contains(text, where())) << qxm::toUtf8(text);
        EXPECT_EQ(db.GetTransactionDepth(), 0);
        EXPECT_NE(errorOf([&] { addItem(db, 2); }), L"(no error)");
    }
    addItem(db, 3);
    EXPECT_EQ(count(db), 2);
}

// A cluster of its own, stopped while a transaction is open in it (the suite's server stays).
TEST_F(ServerDatabaseTest, AServerStoppedMidTransactionIsAnErrorWithoutAHang) {
    const qxm::test::BusyTimeout shortWait(1000);
    const qxm::test::TempDir dir;
    const auto folder = dir.file("cluster");
    const std::string script =
        (std::filesystem::path(QXM_DATA_DIR).parent_path() / "scripts" / "pg-cluster.sh").string();
    auto cluster = [&](const std::string& action) {
        return std::system(
            ("'" + script + "' " + action + " '" + folder.string() + "' >/dev/null 2>&1").c_str());
    };
    ASSERT_EQ(cluster("start"), 0);
    std::string conninfo;
    std::getline(std::ifstream(folder / "conninfo"), conninfo);
    ASSERT_FALSE(conninfo.empty());
    {
        Database own;
        own.Open(connect(qxm::fromUtf8(conninfo)));
        own.Execute(kScript);
        own.BeginTrans();
        addItem(own, 2);
        ASSERT_EQ(cluster("stop"), 0);
        const auto start = std::chrono::steady_clock::now();
        const std::wstring text = errorOf([&] { addItem(own, 3); });
        EXPECT_TRUE(contains(text, L"database \"postgres\" on server")) << qxm::toUtf8(text);
        EXPECT_FALSE(contains(text, L"(no error)"));
        EXPECT_EQ(own.GetTransactionDepth(), 0) << "the transaction went with the server";
        EXPECT_TRUE(contains(errorOf([&] { count(own); }), L"reconnect"))
            << "the server is still down: reconnecting fails";
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "no hang";
    }
}

TEST_F(ServerDatabaseTest, BadConnectStringsAndDownServersAreClearErrorsWithoutThePassword) {
    const qxm::test::BusyTimeout shortWait(1000);
    const std::wstring down = L"host=127.0.0.1 port=" + std::to_wstring(closedPort()) +
                              L" dbname=materials connect_timeout=2";
    const struct {
        std::wstring name;
        std::vector<std::wstring> parts;  // what the message must say
    } cases[] = {
        {L"host=localhost port", {L"does not parse"}},
        {L"postgresql://[::1", {L"does not parse"}},
        {L"postgresql://engineer:Inline-Secret-7@[::1/materials", {L"does not parse"}},
        {L"host=localhost password='Inline-Secret-7", {L"does not parse"}},
        {L"host=localhost password=Inline-Secret-7 dbname=materials", {L"database.password"}},
        {L"postgresql://engineer:Inline-Secret-7@localhost/materials", {L"database.password"}},
        {down, {L"database \"materials\" on server 127.0.0.1", L"Cannot connect"}},
        {qxm::fromUtf8(qxm::test::serverConnectString("qxm_no_such_database")),
         {L"database \"qxm_no_such_database\" on server", L"does not exist"}},
    };
    for (const auto& c : cases) {
        Database other;
        const auto start = std::chrono::steady_clock::now();
        const std::wstring text = errorOf([&] { other.Open(connect(c.name)); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "no hang";
        for (const auto& part : c.parts)
            EXPECT_TRUE(contains(text, part)) << qxm::toUtf8(c.name) << ": " << qxm::toUtf8(text);
        EXPECT_FALSE(contains(text, qxm::fromUtf8(kPassword))) << qxm::toUtf8(text);
        EXPECT_FALSE(contains(text, L"Inline-Secret")) << qxm::toUtf8(text);
        EXPECT_FALSE(other.IsOpen());
    }
}

// The password of the configuration, over TCP where the server asks for one.
TEST_F(ServerDatabaseTest, AWrongPasswordIsRefusedWithoutShowingIt) {
    std::ifstream tcp(qxm::test::serverFile("tcp-conninfo"));
    std::string conninfo;
    if (!std::getline(tcp, conninfo) || conninfo.empty())
        GTEST_SKIP() << "the test server has no password login (no tcp-conninfo)";
    const std::wstring byTcp = qxm::fromUtf8(conninfo + " dbname=" + items->serverDatabase());
    const char* right = std::getenv("QXM_PG_PASSWORD");
    const std::string password = right && *right ? right : "qxm-test";
    {
        const ConfigurationFile wrong(std::string("database.password = ") + kPassword + "\n");
        Database other;
        const std::wstring text = errorOf([&] {
            other.Open(connect(byTcp, qxm::toUtf8(qxm::Configuration::current().databasePassword)));
        });
        EXPECT_TRUE(contains(text, L"password authentication failed")) << qxm::toUtf8(text);
        EXPECT_TRUE(contains(text, where())) << qxm::toUtf8(text);
        EXPECT_FALSE(contains(text, qxm::fromUtf8(kPassword))) << qxm::toUtf8(text);
    }
    const ConfigurationFile good("database.password = " + password + "\n");
    Database other;
    other.Open(connect(byTcp, qxm::toUtf8(qxm::Configuration::current().databasePassword)));
    EXPECT_EQ(count(other), 1);
}

// The configuration's TLS mode reaches libpq (the test server has no TLS: "require" is
// refused by it), and a connect string's own sslmode wins over it.
TEST_F(ServerDatabaseTest, TheConfiguredTlsModeIsUsedUnlessTheConnectStringGivesOne) {
    std::ifstream tcp(qxm::test::serverFile("tcp-conninfo"));
    std::string conninfo;
    if (!std::getline(tcp, conninfo) || conninfo.empty())
        GTEST_SKIP() << "the test server has no password login (no tcp-conninfo)";
    const char* right = std::getenv("QXM_PG_PASSWORD");
    const std::string password = right && *right ? right : "qxm-test";
    const ConfigurationFile tls("database.password = " + password +
                                "\ndatabase.sslmode = require\n");
    const std::string byTcp = conninfo + " dbname=" + items->serverDatabase();
    Database required;
    const std::wstring text =
        errorOf([&] { required.Open(connect(qxm::fromUtf8(byTcp), password)); });
    EXPECT_TRUE(contains(text, L"SSL")) << qxm::toUtf8(text);
    Database plain;
    plain.Open(connect(qxm::fromUtf8(byTcp + " sslmode=disable"), password));
    EXPECT_EQ(count(plain), 1);
}

TEST_F(ServerDatabaseTest, ADatabaseWithoutTheTablesNamesTheTableAndTheDatabase) {
    qxm::test::ScratchDatabase empty("empty.db");
    Database other;
    other.Open(connect(empty.name()));
    const std::wstring text = errorOf([&] { count(other); });
    EXPECT_TRUE(contains(text, L"[Item]")) << qxm::toUtf8(text);
    EXPECT_TRUE(contains(text, L"database \"" + qxm::fromUtf8(empty.serverDatabase()) + L"\""))
        << qxm::toUtf8(text);
}

// Outside SQL that the server refuses (a filter's literal that is no number for a number
// column) inside the host's transaction: the error goes on, and the transaction, with the
// rows written in it before and after, is the host's to commit.
TEST_F(ServerDatabaseTest, AFilterTheServerRefusesLeavesTheHostsTransactionUsable) {
    db.BeginTrans();
    addItem(db, 2);
    {
        Recordset rows(db);
        rows.Open(RecordsetType::Dynaset, L"Item");
        const std::wstring text = errorOf([&] { rows.FindFirst(L"[ItemID] = 'two'"); });
        EXPECT_TRUE(contains(text, L"bigint")) << qxm::toUtf8(text);
    }
    addItem(db, 3);
    EXPECT_EQ(db.GetTransactionDepth(), 1);
    db.CommitTrans();
    EXPECT_EQ(count(db), 3);
}

// A role that may only read: every write is a clear error, and a failed write in a
// transaction leaves nothing of itself and the transaction open.
TEST_F(ServerDatabaseTest, AReadOnlyRoleReadsAndEveryWriteIsAnError) {
    const std::string role = items->serverDatabase() + "_reader";
    ServerSession(items->serverDatabase())
        .run("CREATE ROLE " + role + " LOGIN; GRANT SELECT ON \"Item\" TO " + role);
    struct DropRole {
        std::string database, role;
        ~DropRole() {
            try {
                ServerSession(database).run("REVOKE ALL ON \"Item\" FROM " + role + "; DROP ROLE " +
                                            role);
            } catch (const DbError&) {
            }
        }
    } dropRole{items->serverDatabase(), role};
    Database reader;
    reader.Open(connect(name() + L" user=" + qxm::fromUtf8(role)));
    EXPECT_EQ(count(reader), 1);
    const std::wstring text = errorOf([&] { addItem(reader, 2); });
    EXPECT_TRUE(contains(text, L"permission denied")) << qxm::toUtf8(text);
    EXPECT_TRUE(contains(text, where())) << qxm::toUtf8(text);
    EXPECT_NE(errorOf([&] {
                  reader.BeginTrans();
                  addItem(reader, 3);
              }),
              L"(no error)");
    EXPECT_EQ(reader.GetTransactionDepth(), 1) << "the failed write undid only itself";
    EXPECT_EQ(count(reader), 1) << "the transaction is not aborted by the failed write";
    reader.CommitTrans();
    EXPECT_EQ(count(db), 1) << "nothing was written";
}

}  // namespace
