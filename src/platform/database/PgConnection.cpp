#include "PgConnection.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "PgDialect.h"
#include "PgSchema.h"
#include "PgStatement.h"
#include "SourceInfo.h"
#include "SqlDialect.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// The one write lock of a database: every writing transaction of every client takes it
// (an advisory lock is local to its database), as SQLite's writers take the file's.
constexpr const char* kBeginWriting =
    "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(7433048)";
// A reading transaction reads one snapshot, as SQLite's does.
constexpr const char* kBeginReading = "BEGIN ISOLATION LEVEL REPEATABLE READ";

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

std::map<std::wstring, std::weak_ptr<PgConnection>>& registry() {
    static std::map<std::wstring, std::weak_ptr<PgConnection>> connections;
    return connections;
}

// The settings a session was made with: one made with others is not taken for another.
std::size_t settingsOf(const std::wstring& name, const std::wstring& password) {
    return std::hash<std::wstring>{}(name + L'\n' + password + L'\n' +
                                     Configuration::current().databaseSslMode + L'\n' +
                                     std::to_wstring(Database::GetBusyTimeout()));
}

std::wstring trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return fromUtf8(text);
}

bool hasUriScheme(const std::wstring& name) {
    for (std::wstring_view scheme : {L"postgresql://", L"postgres://"})
        if (name.size() >= scheme.size() && equalsNoCase(name.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

// libpq's message about a URI that does not parse quotes the URI, password and all: the
// password of the URI's user part ("scheme://user:password@...") is masked in it.
std::wstring hidingPassword(std::wstring message, const std::wstring& name) {
    const auto scheme = name.find(L"://");
    const auto at = name.rfind(L'@');
    if (scheme == std::wstring::npos || at == std::wstring::npos || at < scheme) return message;
    const auto colon = name.find(L':', scheme + 3);
    if (colon == std::wstring::npos || colon > at) return message;
    const std::wstring secret = name.substr(colon + 1, at - colon - 1);
    if (secret.empty()) return message;
    for (auto p = message.find(secret); p != std::wstring::npos; p = message.find(secret, p))
        message.replace(p, secret.size(), L"****");
    return message;
}

// The options of a connect string; the parser's message when it does not parse.
Options parseOptions(const std::wstring& name, std::wstring& problem) {
    char* error = nullptr;
    Options options(PQconninfoParse(toUtf8(name).c_str(), &error));
    if (!options) problem = error ? hidingPassword(trimmed(error), name) : L"out of memory";
    PQfreemem(error);
    return options;
}

// "keyword=..." with a keyword of libpq's: meant as a connect string even where the rest does
// not parse, so that the parser's message is shown rather than a missing file's.
bool startsWithKeyword(const std::wstring& name) {
    const auto equals = name.find(L'=');
    if (equals == std::wstring::npos) return false;
    std::string keyword = toUtf8(name.substr(0, equals));
    keyword.erase(0, keyword.find_first_not_of(" \t"));
    keyword.erase(keyword.find_last_not_of(" \t") + 1);
    const Options defaults(PQconndefaults());
    for (const PQconninfoOption* o = defaults.get(); o && o->keyword; ++o)
        if (keyword == o->keyword) return true;
    return false;
}

const char* option(const Options& options, std::string_view keyword) {
    for (const PQconninfoOption* o = options.get(); o && o->keyword; ++o)
        if (keyword == o->keyword && o->val && *o->val) return o->val;
    return nullptr;
}

// "database "materials" on server localhost:5432", from what the connect string names.
std::wstring describe(const Options& options) {
    const char* host = option(options, "host");
    if (!host) host = option(options, "hostaddr");
    const char* port = option(options, "port");
    const char* database = option(options, "dbname");
    std::wstring text = database ? L"database \"" + fromUtf8(database) + L"\""
                                 : std::wstring(L"the default database");
    text += L" on server " + fromUtf8(host ? host : "localhost");
    if (port) text += L":" + fromUtf8(port);
    return text;
}

std::wstring describe(const std::wstring& name) {
    std::wstring problem;
    const Options options = parseOptions(name, problem);
    return options ? describe(options) : L"the server database";
}

// A statement of the layer (with "?" parameters) in the server's text.
std::string serverText(const std::string& sql) {
    return SqlDialect::of(SqlEngine::PostgreSql).statement(sql);
}

void ignoreNotices(void*, const char*) {}

void execOrThrow(PGconn* session, const char* sql, const std::wstring& where) {
    PGresult* result = PQexec(session, sql);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(result);
        return;
    }
    const std::wstring text =
        trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(session));
    PQclear(result);
    throw DbError(text + L" (" + where + L")");
}

// The session's settings: locks (the write lock, a row another client is writing) are
// waited for the busy timeout; whether the role or server lets it write at all.
bool configure(PGconn* session, int busyTimeoutMs, const std::wstring& where) {
    PQsetNoticeProcessor(session, ignoreNotices, nullptr);
    execOrThrow(session, ("SET lock_timeout = " + std::to_string(busyTimeoutMs)).c_str(), where);
    PGresult* result = PQexec(session, "SHOW transaction_read_only");
    const bool readOnly = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
                          std::string_view(PQgetvalue(result, 0, 0)) == "on";
    PQclear(result);
    return readOnly;
}

}  // namespace

bool PgConnection::isServerName(const std::wstring& name) {
    if (hasUriScheme(name) || startsWithKeyword(name)) return true;
    if (name.find(L'=') == std::wstring::npos) return false;
    std::wstring problem;
    return parseOptions(name, problem) != nullptr;
}

void PgConnection::requireServerName(const std::wstring& name) {
    std::wstring problem;
    const Options options = parseOptions(name, problem);
    if (!options) throw DbError(L"The server connect string does not parse: " + problem);
    if (option(options, "password"))
        throw DbError(L"The connect string of the " + describe(options) +
                      L" gives a password: the password of a server database is the "
                      L"\"database.password\" setting of the configuration, never part of the "
                      L"connect string.");
}

PGconn* PgConnection::connect(const std::wstring& name, const std::wstring& password) {
    requireServerName(name);
    const std::string conninfo = toUtf8(name);
    const std::string secret = toUtf8(password);
    const std::string sslMode = toUtf8(Configuration::current().databaseSslMode);
    // libpq's own wait is in whole seconds, at least 2.
    const std::string timeout =
        std::to_string(std::max(2, (Database::GetBusyTimeout() + 999) / 1000));
    // Earlier entries are defaults the connect string may override; later ones win.
    std::vector<const char*> keywords{"connect_timeout", "application_name"};
    std::vector<const char*> values{timeout.c_str(), "qxmaterial"};
    if (!sslMode.empty()) {
        keywords.push_back("sslmode");
        values.push_back(sslMode.c_str());
    }
    keywords.push_back("dbname");
    values.push_back(conninfo.c_str());
    keywords.push_back("client_encoding");
    values.push_back("UTF8");
    if (!secret.empty()) {
        keywords.push_back("password");
        values.push_back(secret.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* session = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!session) throw DbError(L"Cannot connect to the " + describe(name) + L": out of memory");
    if (PQstatus(session) != CONNECTION_OK) {
        const std::wstring text = trimmed(PQerrorMessage(session));
        PQfinish(session);
        throw DbError(L"Cannot connect to the " + describe(name) + L": " + text);
    }
    return session;
}

// The session no one holds any more, kept for the next acquire (opening a project again
// costs no new session), until the process ends.
// A process forked meanwhile inherits the slot but not the session, which is its parent's: it
// neither uses nor ends it.
struct PgConnection::Idle {
    ~Idle() {
        gone = true;
        forgetInherited();
    }
    void forgetInherited() {
        if (connection && owner != ::getpid()) static_cast<void>(connection.release());
    }
    std::unique_ptr<PgConnection> connection;
    pid_t owner = 0;
    static inline bool gone = false;
};

PgConnection::Idle& PgConnection::idle() {
    static Idle kept;
    return kept;
}

void PgConnection::release(PgConnection* connection) {
    std::unique_ptr<PgConnection> released(connection);
    if (Idle::gone || !released->reusable()) return;
    Idle& slot = idle();
    slot.forgetInherited();
    slot.connection = std::move(released);
    slot.owner = ::getpid();
}

bool PgConnection::reusable() {
    if (broken_ || depth_ > 0) return false;
    drainPending();
    return PQstatus(session_) == CONNECTION_OK && PQtransactionStatus(session_) == PQTRANS_IDLE;
}

bool PgConnection::answers() {
    const std::unique_ptr<PGresult, void (*)(PGresult*)> answer(PQexec(session_, ""), PQclear);
    return PQresultStatus(answer.get()) == PGRES_EMPTY_QUERY && reusable();
}

std::shared_ptr<PgConnection> PgConnection::kept(const std::wstring& name, std::size_t settings) {
    idle().forgetInherited();
    std::unique_ptr<PgConnection>& kept = idle().connection;
    // The server may have ended the session meanwhile: one round trip tells.
    if (!kept || kept->path() != name || kept->settings_ != settings || !kept->answers()) {
        kept.reset();
        return nullptr;
    }
    std::shared_ptr<PgConnection> connection(kept.release(), &PgConnection::release);
    // Another client may have changed the tables meanwhile: their shapes are read again.
    connection->forgetSources();
    return connection;
}

std::shared_ptr<Connection> PgConnection::acquire(const std::wstring& name,
                                                  const std::wstring& password) {
    auto& connections = registry();
    if (auto found = connections.find(name); found != connections.end())
        if (auto shared = found->second.lock()) return shared;
    const std::size_t settings = settingsOf(name, password);
    if (std::shared_ptr<PgConnection> connection = kept(name, settings)) {
        connections[name] = connection;
        return connection;
    }
    PGconn* session = connect(name, password);
    bool readOnly = false;
    try {
        readOnly = configure(session, Database::GetBusyTimeout(), describe(name));
    } catch (const DbError&) {
        PQfinish(session);
        throw;
    }
    std::shared_ptr<PgConnection> connection(new PgConnection(session, name, readOnly),
                                             &PgConnection::release);
    connection->settings_ = settings;
    std::erase_if(connections, [](const auto& entry) { return entry.second.expired(); });
    connections[name] = connection;
    return connection;
}

PgConnection::PgConnection(PGconn* session, std::wstring name, bool readOnly)
    : Connection(std::move(name), readOnly),
      session_(session),
      where_(describe(path())),
      busyTimeoutMs_(Database::GetBusyTimeout()) {}

PgConnection::~PgConnection() {
    statements_.clear();
    PQfinish(session_);
}

void PgConnection::setDefaultBusyTimeout(int milliseconds) {
    for (auto& [name, weak] : registry())
        if (auto connection = weak.lock()) connection->setBusyTimeout(milliseconds);
}

PGconn* PgConnection::session() {
    if (broken_) reconnect();
    drainPending();
    return session_;
}

// A rollback is sent without waiting for its answer (the server has ended the transaction
// when it reads it); the answer is read before the session's next command.
void PgConnection::drainPending() const {
    if (const PgStatement* statement = std::exchange(awaiting_, nullptr)) statement->holdAnswer();
    if (!resultPending_) return;
    resultPending_ = false;
    while (PGresult* result = PQgetResult(session_)) PQclear(result);
}

void PgConnection::sendRollback() {
    drainPending();
    if (PQsendQuery(session_, "ROLLBACK"))
        resultPending_ = true;
    else
        PQclear(PQexec(session_, "ROLLBACK"));
}

bool PgConnection::takePendingBegin() {
    const bool pending = beginPending_;
    beginPending_ = false;
    return pending;
}

const char* PgConnection::readingBegin() {
    return kBeginReading;
}

void PgConnection::reconnect() {
    PQreset(session_);
    if (PQstatus(session_) != CONNECTION_OK)
        throw DbError(L"Cannot reconnect to the " + where_ + L": " +
                      trimmed(PQerrorMessage(session_)));
    configure(session_, busyTimeoutMs_, where_);
    broken_ = false;
    ++generation_;
    forgetSources();
}

void PgConnection::lost() {
    broken_ = true;
    beginPending_ = false;
    resultPending_ = false;
    awaiting_ = nullptr;
    depth_ = 0;
    keepWhileInTransaction(false);
}

void PgConnection::fail(const PGresult* result) {
    const char* message = result ? PQresultErrorMessage(result) : nullptr;
    const std::wstring text = trimmed(message && *message ? message : PQerrorMessage(session_));
    if (PQstatus(session_) != CONNECTION_OK) lost();
    throw DbError(text + L" (" + where_ + L")");
}

void PgConnection::run(const std::string& sql) {
    PGconn* live = session();
    // A reading transaction begins on the server with its first command.
    PGresult* result =
        PQexec(live, takePendingBegin() ? (std::string(kBeginReading) + ";\n" + sql).c_str()
                                        : sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        try {
            fail(result);
        } catch (...) {
            PQclear(result);
            throw;
        }
    }
    PQclear(result);
}

Statement& PgConnection::prepare(const std::string& sql) {
    auto [entry, added] = statements_.try_emplace(sql);
    if (added) {
        try {
            entry->second = std::make_unique<PgStatement>(*this, serverText(sql), true);
        } catch (...) {
            statements_.erase(entry);
            throw;
        }
    }
    return *entry->second;
}

std::unique_ptr<Statement> PgConnection::prepareOnce(const std::string& sql) {
    return std::make_unique<PgStatement>(*this, serverText(sql), false);
}

StatementUse PgConnection::streamed(const std::string& sql) {
    if (!inTransaction()) return statement(sql);
    return StatementUse(PgStatement::throughCursor(*this, serverText(sql)));
}

void PgConnection::execute(const std::string& sql) {
    executeNative(pg::translateScript(sql));
}

void PgConnection::executeNative(const std::string& script) {
    run(script);
    forgetSources();
}

bool PgConnection::engineInTransaction() const {
    if (beginPending_) return true;
    drainPending();
    const PGTransactionStatusType status = PQtransactionStatus(session_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgConnection::beginLevel(bool forWriting) {
    if (depth_ > 0) {
        run("SAVEPOINT qxm_level_" + std::to_string(depth_ + 1));
        ++depth_;
        return;
    }
    try {
        // A reading transaction is begun with its first statement, in the same round trip.
        readingTransaction_ = !forWriting || readOnly();
        if (!readingTransaction_)
            run(kBeginWriting);
        else
            beginPending_ = true;
    } catch (const DbError&) {
        // The write lock was not had in time: the transaction begun for it goes.
        if (!broken_ && engineInTransaction()) PQclear(PQexec(session_, "ROLLBACK"));
        throw;
    }
    ++transactions_;
    ++depth_;
    keepWhileInTransaction(true);
}

void PgConnection::commit() {
    if (depth_ == 0) return;
    // Nothing ran in it, or the engine has ended it itself.
    if ((depth_ == 1 && takePendingBegin()) || broken_ || !engineInTransaction()) {
        depth_ = 0;
        keepWhileInTransaction(false);
        return;
    }
    if (depth_ > 1) {
        run("RELEASE SAVEPOINT qxm_level_" + std::to_string(depth_));
        --depth_;
        return;
    }
    PGresult* result = PQexec(session(), "COMMIT");
    const bool committed = PQresultStatus(result) == PGRES_COMMAND_OK &&
                           std::string_view(PQcmdStatus(result)) == "COMMIT";
    if (!committed) {
        const bool failed = PQresultStatus(result) != PGRES_COMMAND_OK;
        std::wstring text = failed ? trimmed(PQresultErrorMessage(result)) : std::wstring();
        PQclear(result);
        if (failed && PQstatus(session_) != CONNECTION_OK) lost();
        rollbackAll();
        // A server rolls back, instead of committing, a transaction in which a statement
        // failed: that is a failure, never a success.
        if (text.empty())
            text = L"The transaction was rolled back, not committed: a statement in it had failed.";
        throw DbError(text + L" (" + where_ + L")");
    }
    PQclear(result);
    depth_ = 0;
    keepWhileInTransaction(false);
}

void PgConnection::rollback() {
    if (depth_ == 0) return;
    if (depth_ == 1 || broken_ || !engineInTransaction()) {
        rollbackAll();
        return;
    }
    const std::string name = "qxm_level_" + std::to_string(depth_);
    run("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    --depth_;
}

void PgConnection::rollbackAll() {
    depth_ = 0;
    if (!takePendingBegin() && !broken_ && engineInTransaction()) sendRollback();
    keepWhileInTransaction(false);
}

std::int64_t PgConnection::lastInsertKey() const {
    drainPending();
    PGresult* result = PQexec(session_, "SELECT lastval()");
    std::int64_t key = 0;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1)
        key = std::stoll(PQgetvalue(result, 0, 0));
    PQclear(result);
    return key;
}

void PgConnection::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (!broken_) run("SET lock_timeout = " + std::to_string(milliseconds));
}

std::vector<std::wstring> PgConnection::tableNames() {
    StatementUse list = statement(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY c.oid");
    std::vector<std::wstring> names;
    while (list->step()) names.push_back(fromUtf8(std::get<std::string>(list->column(0))));
    return names;
}

std::shared_ptr<const SourceInfo> PgConnection::readSource(const std::wstring& name) {
    return PgSchema::read(*this, name);
}

}  // namespace qxm
