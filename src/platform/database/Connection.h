#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "Statement.h"

namespace qxm {

class SourceInfo;

// The one engine connection of the process to one database file, shared (counted) by every
// Database opened on that file, so that a transaction covers every record set on it. It
// keeps the prepared statements and the shape of the tables and queries it has opened.
class Connection {
public:
    // The shared connection to the existing file at path (UTF-8); opened when no one holds
    // it. Throws DbError: missing file, not a database, locked, ...
    static std::shared_ptr<Connection> acquire(const std::wstring& path);
    // A new, unshared connection that may create the file (for building a database).
    static std::unique_ptr<Connection> create(const std::wstring& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const std::wstring& path() const { return path_; }
    // The file cannot be written by this process: the connection reads only.
    bool readOnly() const { return readOnly_; }

    // A prepared statement of this connection, prepared once and kept; the pointer stays
    // valid for the connection's life.
    CachedStatement* prepare(const std::string& sql);
    // A use of the cached statement (a private copy when it is in use already).
    Statement use(CachedStatement* cached);
    Statement statement(const std::string& sql) { return use(prepare(sql)); }
    // A statement prepared for one use only: for SQL whose shape comes from outside (a
    // filter), so that the cache does not grow with every filter ever given.
    Statement once(const std::string& sql);

    // Runs trusted SQL text (one or more statements).
    void execute(const std::string& sql);

    // The transaction of the default workspace; nested levels are savepoints.
    void begin();
    void commit();
    void rollback();
    // After a failed write: undoes the whole transaction, every level.
    void rollbackAll();
    int transactionDepth() const { return depth_; }

    // The shape of a table or stored query, read once.
    std::shared_ptr<const SourceInfo> source(const std::wstring& name);
    void forgetSources() { sources_.clear(); }

    // Throws DbError with the engine's text for the result code rc.
    [[noreturn]] void fail(int rc) const;

    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

private:
    Connection(sqlite3* db, std::wstring path, bool readOnly);

    sqlite3* db_;
    std::wstring path_;
    bool readOnly_;
    int depth_ = 0;
    std::unordered_map<std::string, CachedStatement> statements_;
    std::unordered_map<std::wstring, std::shared_ptr<const SourceInfo>> sources_;
};

}  // namespace qxm
