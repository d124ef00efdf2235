#pragma once

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Connection.h"

namespace qxm {

class PgStatement;

// The PostgreSQL engine: a database on a server, named by a libpq connect string (a
// "postgresql://" URI or "host=... dbname=..." key-value text). One connection per connect
// string within the process (shared, as the SQLite engine shares one per file), statements
// prepared once on the server and kept. The only code of the layer that speaks to libpq.
//
// What SQLite gives and a server does not is made the same here: a transaction that will
// write takes the database's one write lock when it begins (an advisory lock, waited for the
// busy timeout), so that read-modify-write transactions of several clients never interleave;
// a reading one reads one snapshot. The layer's statements come written for the server
// (SqlDialect) and are prepared as they are; SQL a host runs (Database::Execute) is
// translated from the SQLite dialect.
// Errors carry the engine's text and name the server and database, never the password.
class PgConnection final : public Connection {
public:
    // A libpq connect string rather than a file path.
    static bool isServerName(const std::wstring& name);
    // Throws DbError unless name is a connect string libpq reads and that carries no password
    // (the password is the library's setting).
    static void requireServerName(const std::wstring& name);

    // The shared connection to the server database name; connected when no one holds it.
    static std::shared_ptr<Connection> acquire(const std::wstring& name,
                                               const std::wstring& password);
    // The wait for the write lock and for rows another client is writing, for every
    // connection.
    static void setDefaultBusyTimeout(int milliseconds);

    ~PgConnection() override;

    Statement& prepare(const std::string& sql) override;
    std::unique_ptr<Statement> prepareOnce(const std::string& sql) override;
    // In a transaction the rows come through a cursor in batches, the next one asked for
    // before the rows of this one are read (the server reads while the client works);
    // outside one, whole as any statement's.
    StatementUse streamed(const std::string& sql) override;
    void execute(const std::string& sql) override;
    SqlEngine engine() const override { return SqlEngine::PostgreSql; }
    void executeNative(const std::string& script) override;

    void commit() override;
    void rollback() override;
    void rollbackAll() override;
    int transactionDepth() const override { return depth_; }
    long transactionNumber() const override { return transactions_; }

    // The identity value the last INSERT of this session took.
    std::int64_t lastInsertKey() const override;
    void setBusyTimeout(int milliseconds) override;
    std::vector<std::wstring> tableNames() override;
    bool readsRowsAhead() const override { return true; }
    // A reading transaction reads one snapshot of the database; a writing one reads what is
    // committed at each statement.
    bool readsOneState() const override { return depth_ > 0 && readingTransaction_ && !broken_; }

    // For the statements: the session (reconnected when it was lost), its generation
    // (statements prepared in an earlier session are prepared again), and failures.
    PGconn* session();
    // The session as it stands, for reading an answer already on its way.
    PGconn* sessionAsItStands() const { return session_; }
    // A reading transaction waits to be begun on the server until its first statement, which
    // a statement takes over (sending both in one round trip); the text that begins it.
    bool takePendingBegin();
    static const char* readingBegin();
    long generation() const { return generation_; }
    // A statement whose answer is on its way while the client works; before the session's
    // next command that answer is handed to it (PgStatement::holdAnswer).
    void answerOnItsWay(const PgStatement* statement) { awaiting_ = statement; }
    void answerTaken(const PgStatement* statement) {
        if (awaiting_ == statement) awaiting_ = nullptr;
    }
    std::string nextCursorName() { return "qxm_rows_" + std::to_string(++cursorCount_); }
    std::string nextStatementName() { return "qxm_" + std::to_string(++statementCount_); }
    // Throws DbError with the engine's text for a failed result (or the session's message),
    // naming the database; a lost session is noted so that the next operation reconnects.
    [[noreturn]] void fail(const PGresult* result);
    // Runs SQL that returns no rows (one or more statements) and checks the result.
    void run(const std::string& sql);
    // "database "materials" on server localhost:5432".
    const std::wstring& where() const { return where_; }

    // A statement run inside a transaction that fails aborts the whole transaction on a
    // server. Statements whose SQL comes from outside (filters), and writes made at a level
    // of the host's, run under a savepoint sent with them, so that their failure leaves the
    // transaction as SQLite does; a write at a call's level needs none (the call rolls its
    // level back when it fails).
    bool inTransaction() const { return depth_ > 0; }

protected:
    void beginLevel(bool forWriting) override;
    std::shared_ptr<const SourceInfo> readSource(const std::wstring& name) override;

private:
    PgConnection(PGconn* session, std::wstring name, bool readOnly);

    struct Idle;
    static Idle& idle();
    // The deleter of the shared connections: a sound session is kept idle, any other ends.
    static void release(PgConnection* connection);
    // The idle session of name made with settings, taken up again; null when there is none
    // or it is no longer usable.
    static std::shared_ptr<PgConnection> kept(const std::wstring& name, std::size_t settings);
    // Connected, outside any transaction, nothing on its way; answers: and the server still
    // answers it.
    bool reusable();
    bool answers();

    static PGconn* connect(const std::wstring& name, const std::wstring& password);
    void reconnect();
    void lost();
    void drainPending() const;
    void sendRollback();
    bool engineInTransaction() const;

    PGconn* session_;
    std::size_t settings_ = 0;  // settingsOf when it was made
    std::wstring where_;
    bool broken_ = false;
    bool beginPending_ = false;
    mutable bool resultPending_ = false;
    mutable const PgStatement* awaiting_ = nullptr;
    long cursorCount_ = 0;
    long generation_ = 0;
    long statementCount_ = 0;
    int busyTimeoutMs_;
    int depth_ = 0;
    bool readingTransaction_ = false;  // the outermost level was begun for reading
    long transactions_ = 0;
    std::unordered_map<std::string, std::unique_ptr<PgStatement>> statements_;
};

}  // namespace qxm
