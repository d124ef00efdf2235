#include "ServerDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

std::string readConninfo() {
    const char* file = std::getenv(kServerFileVariable);
    if (!file || !*file) return {};
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::string errorText(PGconn* session) {
    std::string text = PQerrorMessage(session);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A fresh name for a scratch database: the process, a counter and a random part, so that
// parallel test processes and leftovers of a crashed run never meet.
std::string uniqueDatabaseName() {
    static std::atomic<int> counter{0};
    static const unsigned salt = std::random_device{}();
    return "qxm_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
           std::to_string(salt % 100000);
}

}  // namespace

bool serverWanted() {
    const char* file = std::getenv(kServerFileVariable);
    return file && *file;
}

const std::string& serverConninfo() {
    static const std::string conninfo = readConninfo();
    return conninfo;
}

std::string serverConnectString(const std::string& database) {
    return serverConninfo() + " dbname=" + database;
}

std::string serverFile(const std::string& name) {
    if (!serverWanted()) return {};
    return (std::filesystem::path(std::getenv(kServerFileVariable)).parent_path() / name).string();
}

ServerSession::ServerSession(const std::string& database)
    : session_(PQconnectdb(serverConnectString(database).c_str())) {
    if (PQstatus(session_) == CONNECTION_OK) return;
    const std::string text = errorText(session_);
    PQfinish(session_);
    throw DbError(L"Cannot reach the test server: " + fromUtf8(text));
}

ServerSession::~ServerSession() {
    PQfinish(session_);
}

void ServerSession::run(const std::string& sql) {
    PGresult* result = PQexec(session_, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw DbError(fromUtf8(errorText(session_) + " (running " + sql + ")"));
}

void runOnServer(const std::string& sql) {
    ServerSession().run(sql);
}

ScratchDatabase::ScratchDatabase(const std::string& fileName) {
    if (!onServer()) {
        dir_.emplace();
        name_ = fromUtf8(dir_->file(fileName).string());
        return;
    }
    // Template 0: a database with none of the objects another test may have added.
    const std::string database = uniqueDatabaseName();
    runOnServer("CREATE DATABASE " + database + " TEMPLATE template0 ENCODING 'UTF8'");
    database_ = database;
    name_ = fromUtf8(serverConnectString(database_));
}

ScratchDatabase::~ScratchDatabase() {
    if (database_.empty()) return;
    try {
        runOnServer("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    } catch (const DbError&) {
        // A server that went away takes its databases with it.
    }
}

ScriptDatabase::ScriptDatabase(const std::wstring& script, const std::string& fileName)
    : ScratchDatabase(fileName) {
    Database::Create(name(), script);
}

}  // namespace qxm::test
