#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "StatementUse.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

class SourceInfo;

// A connection of the record-set layer to one database, whatever engine holds it. The
// record sets speak to the engine only through this and Statement, in SQL that every
// engine of the layer takes (quoted identifiers, "?" parameters, row-value comparisons,
// LIMIT). What differs between engines is the engine's: opening, the transaction and
// savepoint statements, the hidden row identity (SourceInfo::rowIdentity), the key of a new
// row, and how long a database another client is writing is waited for.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The database file (or the engine's name of the database).
    const std::wstring& path() const { return path_; }
    // The database cannot be written through this connection.
    bool readOnly() const { return readOnly_; }

    // A statement prepared once and kept for the connection's life.
    virtual Statement& prepare(const std::string& sql) = 0;
    // A statement for one use only: for SQL whose shape comes from outside (a filter), so
    // that the cache does not grow with every filter ever given.
    virtual std::unique_ptr<Statement> prepareOnce(const std::string& sql) = 0;

    // A use of a cached statement (of a private copy when it is in use already).
    StatementUse use(Statement& cached);
    StatementUse statement(const std::string& sql) { return use(prepare(sql)); }
    StatementUse once(const std::string& sql) { return StatementUse(prepareOnce(sql)); }
    // A use of a statement whose many rows are stepped through forward once (RowStream): an
    // engine may hand them over in batches while it reads the next ones.
    virtual StatementUse streamed(const std::string& sql) { return statement(sql); }

    // Runs trusted SQL text (one or more statements).
    virtual void execute(const std::string& sql) = 0;
    // The engine behind the connection, and a script already written in its own dialect
    // (the schemas' DDL), run as it stands.
    virtual SqlEngine engine() const = 0;
    virtual void executeNative(const std::string& script) = 0;

    // Who began a level of the transaction: the host (BeginTrans), or a call of the library
    // (a Transaction around its writes), which rolls its level back when one of them fails.
    enum class Level { Host, Call };

    // The transaction of the default workspace; nested levels are savepoints. commit and
    // rollback with nothing open do nothing; a commit the engine refuses rolls everything
    // back before its error goes on.
    // A transaction that will write takes the file's write lock when it begins, so that a
    // writer of another process is waited for (the busy timeout) there and not at the first
    // write; a reading one leaves others free to write until it reads. Nested levels are
    // savepoints of the outermost.
    void begin(bool forWriting, Level level);
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Undoes the whole transaction, every level (a build that failed, a lost session).
    virtual void rollbackAll() = 0;
    virtual int transactionDepth() const = 0;
    // A write made now must undo itself alone when it fails: it is made at a level of the
    // host's, whose earlier work stays for the host to commit or roll back. (A call's level
    // is undone whole by the call.)
    bool writesAtHostLevel() const;
    // After a write failed: the engine may have ended the whole transaction itself (a full
    // disk, an I/O error); the levels then are gone too.
    virtual void settleFailedWrite() {}
    // Counts the outermost transactions begun, so that a level can tell its own transaction
    // from a later one at the same depth.
    virtual long transactionNumber() const = 0;

    // The engine's key of the row the last INSERT made (the hidden row identity).
    virtual std::int64_t lastInsertKey() const = 0;
    // How long a database another client is writing is waited for.
    virtual void setBusyTimeout(int milliseconds) = 0;
    // The tables of the database (not its views), in the order they were made.
    virtual std::vector<std::wstring> tableNames() = 0;

    // Round trips cost: a dynaset reads its rows with its keys and takes each row from there
    // the first time it is current, as long as nothing was written through the connection
    // meanwhile (otherwise it reads the row by its key, as always).
    virtual bool readsRowsAhead() const { return false; }
    // Whether a query run again in the open transaction gives the rows it gave, as long as
    // nothing is written through the connection: the transaction reads one state of the
    // database (a file's read lock once taken, a server's snapshot). Outside one, never.
    virtual bool readsOneState() const { return false; }
    // The state the connection reads now, in such a transaction: its number and the writes
    // through the connection before. None outside one: every read may see another.
    using ReadingState = std::pair<long, std::uint64_t>;
    std::optional<ReadingState> readingState() const {
        if (!readsOneState()) return std::nullopt;
        return ReadingState{transactionNumber(), changes_};
    }
    // Counts the writes of the record sets and scripts through the connection.
    std::uint64_t changes() const { return changes_; }
    void noteChange() { ++changes_; }

    // The shape of a table or stored query, read once ("[Name]" and " Name " name Name).
    std::shared_ptr<const SourceInfo> source(const std::wstring& name);
    // A script may have changed tables or queries.
    void forgetSources() { sources_.clear(); }

protected:
    Connection(std::wstring path, bool readOnly) : path_(std::move(path)), readOnly_(readOnly) {}

    // Begins one level: the outermost transaction, or a savepoint inside it.
    virtual void beginLevel(bool forWriting) = 0;

    // An open transaction belongs to the database, not to the record sets that began it: the
    // connection is kept (and every set opened on the database meanwhile shares it) until the
    // transaction ends, even when every Database on it has gone.
    void keepWhileInTransaction(bool keep);

    // Reads the shape of the table or query of that (bare, non-empty) name; DbError when
    // there is none.
    virtual std::shared_ptr<const SourceInfo> readSource(const std::wstring& name) = 0;

private:
    std::wstring path_;
    bool readOnly_;
    std::unordered_map<std::wstring, std::shared_ptr<const SourceInfo>> sources_;
    std::uint64_t changes_ = 0;
    std::vector<Level> levels_;  // who began each open level, outermost first
};

}  // namespace qxm
