#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Connection.h"
#include "LockedFiles.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace qxm {

// The SQLite engine: one file, one connection per file within the process (shared, counted
// by every Database on it, so that a transaction covers every record set on it), statements
// prepared once and kept. The only code of the layer that speaks to SQLite itself.
class SqliteConnection final : public Connection {
public:
    // Throws DbError unless path names a database file: not empty, not the engine's
    // in-memory name, not a URI ("file:...").
    static void requireFilePath(const std::wstring& path);
    // The shared connection to the existing file at path; opened when no one holds it.
    // Throws DbError: missing file, not a database, locked (at once when the file was found
    // locked in the thread's LockWaitScope), ...
    static std::shared_ptr<Connection> acquire(const std::wstring& path);
    // A new, unshared connection to a new file at path, which it makes (for building a
    // database). Throws DbError: the file exists, cannot be made, ...
    static std::shared_ptr<SqliteConnection> create(const std::wstring& path);
    // Removes the file that create made, with what the engine kept beside it, unless
    // another file stands at its path by now; anything open is rolled back first.
    void discardFile();

    // The wait for a file another process is writing, for every connection (default 2 s).
    static void setDefaultBusyTimeout(int milliseconds);
    static int defaultBusyTimeout();

    ~SqliteConnection() override;

    Statement& prepare(const std::string& sql) override;
    std::unique_ptr<Statement> prepareOnce(const std::string& sql) override;
    void execute(const std::string& sql) override;
    SqlEngine engine() const override { return SqlEngine::Sqlite; }
    void executeNative(const std::string& script) override;

    void commit() override;
    void rollback() override;
    void rollbackAll() override;
    int transactionDepth() const override { return depth_; }
    long transactionNumber() const override { return transactions_; }
    // Every other client's commit waits for the transaction's read lock, or (in WAL mode) is
    // past the state it reads.
    bool readsOneState() const override { return depth_ > 0; }
    // A failed statement undoes itself and leaves the transaction open, unless the engine
    // had to end the whole transaction (a full disk, an I/O error): then every level goes.
    void settleFailedWrite() override;

    // The rowid of the row the last INSERT made.
    std::int64_t lastInsertKey() const override;
    void setBusyTimeout(int milliseconds) override;
    std::vector<std::wstring> tableNames() override;

    sqlite3* handle() const { return db_; }
    // Throws DbError with the engine's text for the result code rc.
    [[noreturn]] void fail(int rc) const;

protected:
    // Levels below the first are the savepoints "qxm_level_n".
    void beginLevel(bool forWriting) override;
    std::shared_ptr<const SourceInfo> readSource(const std::wstring& name) override;

private:
    SqliteConnection(sqlite3* db, std::wstring path, bool readOnly);

    static void removeIfSame(const std::string& file, const FileId& made);
    bool engineInTransaction() const;

    sqlite3* db_;
    int depth_ = 0;
    long transactions_ = 0;
    std::optional<FileId> madeFile_;  // the file create made
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace qxm
