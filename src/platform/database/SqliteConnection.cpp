#include "SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "LockedFiles.h"
#include "SqliteSchema.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// A database another process is writing is waited for this long before the engine reports
// it locked.
int gBusyTimeoutMs = 2000;

// The open connections of the process, by file identity, so that two paths of one file
// share one connection and a new file at an old path does not.
std::map<FileId, std::weak_ptr<SqliteConnection>>& registry() {
    static std::map<FileId, std::weak_ptr<SqliteConnection>> connections;
    return connections;
}

std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

[[noreturn]] void failOpen(sqlite3* db, int rc, const std::wstring& path, const wchar_t* verb) {
    const std::wstring engine = db ? fromUtf8(sqlite3_errmsg(db)) : fromUtf8(sqlite3_errstr(rc));
    if (db) sqlite3_close_v2(db);
    throw DbError(std::wstring(verb) + L" the database " + quoted(path) + L": " + engine, rc);
}

void configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, gBusyTimeoutMs);
}

// Pages are kept in a larger cache: a component load seeks hundreds of rows, and every page
// read again from the file would be a system call. The pragma reads the schema, so it runs
// only once the schema has been read (it would wait the busy timeout again on a lock).
void enlargeCache(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
}

bool isLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Reads the schema, so that a file that is not a database (or is locked) is refused now;
// the one statement of an open that waits for a lock.
void checkIsDatabase(sqlite3* db, const std::wstring& path, const FileId& file) {
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    try {
        failOpen(db, rc, path, L"Cannot open");
    } catch (const DbError& error) {
        if (isLock(rc)) lockedFiles::remember(file, error);
        throw;
    }
}

bool startsWithFileScheme(const std::wstring& path) {
    static constexpr std::wstring_view kScheme = L"file:";
    if (path.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (static_cast<wchar_t>(std::towlower(path[i])) != kScheme[i]) return false;
    return true;
}

std::string savepoint(int level) {
    return "qxm_level_" + std::to_string(level);
}

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* db, std::wstring path, bool readOnly)
    : Connection(std::move(path), readOnly), db_(db) {}

SqliteConnection::~SqliteConnection() {
    statements_.clear();  // every statement is finalized before the connection closes
    sqlite3_close_v2(db_);
}

void SqliteConnection::requireFilePath(const std::wstring& path) {
    if (path.empty()) throw DbError(L"No database file was named.", SQLITE_CANTOPEN);
    if (path == L":memory:")
        throw DbError(L"\":memory:\" names no file: databases are files, named by their path.",
                      SQLITE_CANTOPEN);
    if (startsWithFileScheme(path))
        throw DbError(quoted(path) + L" is a URI: databases are files, named by their path.",
                      SQLITE_CANTOPEN);
}

std::shared_ptr<Connection> SqliteConnection::acquire(const std::wstring& path) {
    requireFilePath(path);
    const std::string file = toUtf8(path);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        throw DbError(L"The database file " + quoted(path) + L" does not exist.", SQLITE_CANTOPEN);
    if (!S_ISREG(info.st_mode))
        throw DbError(quoted(path) + L" is not a database file.", SQLITE_CANTOPEN);

    const FileId id{info.st_dev, info.st_ino};
    auto& connections = registry();
    if (auto found = connections.find(id); found != connections.end()) {
        if (auto shared = found->second.lock()) return shared;
    }
    if (std::optional<DbError> refusal = lockedFiles::refusal(id)) throw *refusal;

    // A file that this process may not write, or that nobody may write by its permission
    // bits (a superuser could still write it, but it was made read-only on purpose).
    const bool readOnly =
        ::access(file.c_str(), W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) failOpen(db, rc, path, L"Cannot open");
    configure(db);
    checkIsDatabase(db, path, id);
    enlargeCache(db);

    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(db, path, readOnly));
    // Drop registry entries of connections that are gone, then remember this one.
    std::erase_if(connections, [](const auto& entry) { return entry.second.expired(); });
    connections[id] = connection;
    return connection;
}

// The file is made here, exclusively, before the engine opens it: a file of the same name
// that another process makes meanwhile is never written into, nor removed by discardFile.
std::shared_ptr<SqliteConnection> SqliteConnection::create(const std::wstring& path) {
    requireFilePath(path);
    const std::string file = toUtf8(path);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int cause = errno;
        if (cause == EEXIST) throw DbError(L"The file " + quoted(path) + L" already exists.");
        throw DbError(L"Cannot create the database " + quoted(path) + L": " +
                          fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)) + L" (" +
                          fromUtf8(std::strerror(cause)) + L")",
                      SQLITE_CANTOPEN);
    }
    struct stat info {};
    const bool identified = ::fstat(fd, &info) == 0;
    ::close(fd);
    const FileId made{info.st_dev, info.st_ino};

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (rc != SQLITE_OK) {
        if (identified) removeIfSame(file, made);
        failOpen(db, rc, path, L"Cannot create");
    }
    configure(db);
    enlargeCache(db);
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(db, path, false));
    if (identified) connection->madeFile_ = made;
    return connection;
}

void SqliteConnection::removeIfSame(const std::string& file, const FileId& made) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || FileId{info.st_dev, info.st_ino} != made) return;
    std::error_code error;
    std::filesystem::remove(file, error);
    std::filesystem::remove(file + "-journal", error);
}

void SqliteConnection::discardFile() {
    rollbackAll();
    if (madeFile_) removeIfSame(toUtf8(path()), *madeFile_);
    madeFile_.reset();
}

void SqliteConnection::fail(int rc) const {
    // The connection's message belongs to the failing call only when its code matches.
    const int last = sqlite3_extended_errcode(db_);
    const char* text =
        (last == rc || (last & 0xff) == (rc & 0xff)) ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw DbError(fromUtf8(text), rc);
}

Statement& SqliteConnection::prepare(const std::string& sql) {
    auto [entry, added] = statements_.try_emplace(sql);
    if (added) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            statements_.erase(entry);
            fail(rc);
        }
        entry->second = std::make_unique<SqliteStatement>(*this, stmt, sql);
    }
    return *entry->second;
}

std::unique_ptr<Statement> SqliteConnection::prepareOnce(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    return std::make_unique<SqliteStatement>(*this, stmt, sql);
}

void SqliteConnection::execute(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::wstring text = fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DbError(text, rc);
    }
    forgetSources();
}

void SqliteConnection::executeNative(const std::string& script) {
    execute(script);
}

bool SqliteConnection::engineInTransaction() const {
    return !sqlite3_get_autocommit(db_);
}

void SqliteConnection::beginLevel(bool forWriting) {
    if (depth_ > 0) {
        statement("SAVEPOINT " + savepoint(depth_ + 1))->run();
        ++depth_;
        return;
    }
    statement(forWriting && !readOnly() ? "BEGIN IMMEDIATE" : "BEGIN")->run();
    ++transactions_;
    ++depth_;
    keepWhileInTransaction(true);
}

void SqliteConnection::commit() {
    if (depth_ == 0) return;       // nothing open, e.g. after a failed write rolled it back
    if (!engineInTransaction()) {  // the engine ended it itself
        depth_ = 0;
        keepWhileInTransaction(false);
        return;
    }
    if (depth_ > 1) {
        statement("RELEASE " + savepoint(depth_))->run();
        --depth_;
        return;
    }
    try {
        statement("COMMIT")->run();
    } catch (const DbError&) {
        rollbackAll();
        throw;
    }
    depth_ = 0;
    keepWhileInTransaction(false);
}

void SqliteConnection::rollback() {
    if (depth_ == 0) return;
    if (depth_ == 1 || !engineInTransaction()) {
        rollbackAll();
        return;
    }
    const std::string name = savepoint(depth_);
    statement("ROLLBACK TO " + name)->run();
    statement("RELEASE " + name)->run();
    --depth_;
}

void SqliteConnection::rollbackAll() {
    depth_ = 0;
    if (engineInTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    keepWhileInTransaction(false);
}

void SqliteConnection::settleFailedWrite() {
    if (depth_ > 0 && !engineInTransaction()) {
        depth_ = 0;
        keepWhileInTransaction(false);
    }
}

std::int64_t SqliteConnection::lastInsertKey() const {
    return sqlite3_last_insert_rowid(db_);
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

std::vector<std::wstring> SqliteConnection::tableNames() {
    StatementUse list = statement(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY rowid");
    std::vector<std::wstring> names;
    while (list->step()) names.push_back(fromUtf8(std::get<std::string>(list->column(0))));
    return names;
}

void SqliteConnection::setDefaultBusyTimeout(int milliseconds) {
    gBusyTimeoutMs = milliseconds;
    for (auto& [id, weak] : registry())
        if (auto connection = weak.lock()) connection->setBusyTimeout(milliseconds);
}

int SqliteConnection::defaultBusyTimeout() {
    return gBusyTimeoutMs;
}

std::shared_ptr<const SourceInfo> SqliteConnection::readSource(const std::wstring& name) {
    return SqliteSchema::read(*this, name);
}

}  // namespace qxm
