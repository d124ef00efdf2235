#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ScratchServerDatabase.h"
#include "TestSupport.h"

struct pg_conn;

namespace qxm::test {

// The environment variable that names the file holding the test server's conninfo (a
// superuser's libpq connect string). Unset: the tests run on SQLite files. Set to a missing
// or empty file: the server tests are wanted but no server could be started, so they skip.
inline constexpr const char* kServerFileVariable = "QXM_TEST_SERVER_FILE";

// The run is against a server (the variable is set), whether or not one is there.
bool serverWanted();
// The superuser conninfo of the test server; empty when the tests run on SQLite files or no
// server was started.
const std::string& serverConninfo();
// The tests run against a server that is there.
inline bool onServer() {
    return !serverConninfo().empty();
}
// The connect string of database on the test server (the conninfo naming it).
std::string serverConnectString(const std::string& database);
// The path of a file beside the conninfo file, which the cluster script writes too
// ("tcp-conninfo"); empty when the tests run on SQLite files.
std::string serverFile(const std::string& name);

// A session of the test server's superuser to one database, beside the library's own: for
// what a test does from outside (making databases and roles, holding a lock, ending another
// session). SQL is the test's own, in the server's dialect.
class ServerSession {
public:
    explicit ServerSession(const std::string& database = "postgres");
    // The same on another server, named by its connect string.
    ServerSession(const std::string& server, const std::string& database);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    // Runs one or more statements; throws qxm::DbError with the server's text.
    void run(const std::string& sql);

private:
    pg_conn* session_;
};

// ServerSession().run(sql).
void runOnServer(const std::string& sql);

// A name for Database::Create (or Database::Open, once created): on SQLite a path in a
// temporary folder where no file is yet; on the test server the connect string of a fresh,
// empty database of a name of its own, dropped (with every session to it) when the object
// goes.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string& fileName = "scratch.db");
    ~ScratchDatabase() = default;
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::wstring& name() const { return name_; }
    // The server database's own name; empty on SQLite.
    std::string serverDatabase() const { return server_ ? server_->name() : std::string(); }

private:
    std::optional<TempDir> dir_;
    std::optional<ScratchServerDatabase> server_;
    std::wstring name_;
};

// A fresh database made by Database::Create from script; the name it has for Database::Open.
class ScriptDatabase : public ScratchDatabase {
public:
    ScriptDatabase(const std::wstring& script, const std::string& fileName = "scratch.db");
};

}  // namespace qxm::test
