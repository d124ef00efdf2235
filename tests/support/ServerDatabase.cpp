#include "ServerDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

std::string errorText(PGconn* session) {
    std::string text = PQerrorMessage(session);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A fresh name for a scratch database (the process's id follows it): a counter and a random
// part, so that the databases of one process and leftovers of a crashed run never meet.
std::string uniqueDatabaseName() {
    static std::atomic<int> counter{0};
    static const unsigned salt = std::random_device{}();
    return "qxm_test_" + std::to_string(++counter) + "_" + std::to_string(salt % 100000);
}

}  // namespace

bool serverWanted() {
    const char* file = std::getenv(kServerFileVariable);
    return file && *file;
}

const std::string& serverConninfo() {
    static const std::string conninfo = toUtf8(serverFromFile(kServerFileVariable).value_or(L""));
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
    : ServerSession(serverConninfo(), database) {}

// Later keys of a key-value connect string override earlier ones.
ServerSession::ServerSession(const std::string& server, const std::string& database)
    : session_(PQconnectdb((server + " dbname=" + database).c_str())) {
    if (PQstatus(session_) == CONNECTION_OK) {
        PQsetNoticeProcessor(
            session_, [](void*, const char*) {}, nullptr);  // "skipping"
        return;
    }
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
    if (onServer()) {
        server_.emplace(fromUtf8(serverConninfo()), uniqueDatabaseName());
        name_ = server_->connectString();
        return;
    }
    dir_.emplace();
    name_ = fromUtf8(dir_->file(fileName).string());
}

ScriptDatabase::ScriptDatabase(const std::wstring& script, const std::string& fileName)
    : ScratchDatabase(fileName) {
    Database::Create(name(), script);
}

}  // namespace qxm::test
