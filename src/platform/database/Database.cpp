#include "qxmaterial/platform/Database.h"

#include "PgConnection.h"
#include "PgSchemaWriter.h"
#include "SqliteConnection.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// Runs the script in the server database, then fill, in one transaction. Unless replacing, a
// database that holds tables already is refused; replacing drops every table and view of
// its schema first, in the same transaction.
void buildOnServer(const std::wstring& name, bool replacing,
                   const std::function<void(Connection&)>& run,
                   const std::function<void(std::shared_ptr<Connection>)>& fill) {
    const std::shared_ptr<Connection> connection =
        PgConnection::acquire(name, Configuration::current().databasePassword);
    const std::wstring where = static_cast<PgConnection&>(*connection).where();
    if (connection->readOnly())
        throw DbError(L"The " + where + L" cannot be written by this role.");
    connection->begin(true, Connection::Level::Call);
    try {
        if (replacing) {
            connection->executeNative(PgSchemaWriter::dropEverything());
        } else if (const auto tables = connection->tableNames(); !tables.empty()) {
            throw DbError(L"The " + where + L" already holds tables ([" + tables.front() +
                          L"], ...): a database is created only in an empty one.");
        }
        run(*connection);
        fill(connection);
        connection->commit();
    } catch (const DbError&) {
        connection->rollbackAll();
        throw;
    }
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;

void Database::Open(const std::wstring& connectString, bool readOnly) {
    Close();  // a failed Open leaves the handle closed, never on the previous file
    const ConnectString parts = ConnectString::parse(connectString);
    std::shared_ptr<Connection> connection =
        PgConnection::isServerName(parts.database)
            ? PgConnection::acquire(parts.database, parts.password)
            : SqliteConnection::acquire(parts.database);
    connection_ = std::move(connection);
    readOnly_ = readOnly;
}

void Database::Close() {
    connection_.reset();
    readOnly_ = false;
}

std::wstring Database::GetName() const {
    return connection_ ? connection_->path() : std::wstring();
}

bool Database::IsReadOnly() const {
    return readOnly_ || (connection_ && connection_->readOnly());
}

void Database::requireOpen() const {
    if (!connection_) throw DbError(L"The database is not open.");
}

void Database::BeginTrans() {
    requireOpen();
    connection_->begin(true, Connection::Level::Host);
}

void Database::CommitTrans() {
    requireOpen();
    connection_->commit();
}

void Database::Rollback() {
    requireOpen();
    connection_->rollback();
}

int Database::GetTransactionDepth() const {
    return connection_ ? connection_->transactionDepth() : 0;
}

void Database::Execute(const std::wstring& sql) {
    requireOpen();
    if (readOnly_) throw DbError(L"The database \"" + GetName() + L"\" is opened read-only.");
    connection_->noteChange();
    connection_->execute(toUtf8(sql));
}

void Database::RequireFilePath(const std::wstring& path) {
    SqliteConnection::requireFilePath(path);
}

bool Database::IsServerName(const std::wstring& name) {
    return PgConnection::isServerName(name);
}

void Database::RequireDatabaseName(const std::wstring& name) {
    if (IsServerName(name))
        PgConnection::requireServerName(name);
    else
        RequireFilePath(name);
}

void Database::Create(const std::wstring& path, const std::wstring& script) {
    Build(path, script, false, {});
}

void Database::Create(const std::wstring& path, const ScriptFor& script) {
    Build(path, script, false, {});
}

void Database::Recreate(const std::wstring& name, const std::wstring& script) {
    Recreate(name, [&](SqlEngine) { return toUtf8(script); });
}

void Database::Recreate(const std::wstring& name, const ScriptFor& script) {
    if (!IsServerName(name))
        throw DbError(L"Only a server database is recreated in place; a file is replaced.");
    Build(name, script, true, {});
}

void Database::Build(const std::wstring& name, const std::wstring& script, bool replacing,
                     const std::function<void(Database&)>& fill) {
    const std::string sql = toUtf8(script);
    buildWith(
        name, replacing, [&](Connection& connection) { connection.execute(sql); }, fill);
}

void Database::Build(const std::wstring& name, const ScriptFor& script, bool replacing,
                     const std::function<void(Database&)>& fill) {
    // Asked for before anything is made, so that a script that cannot be had leaves nothing.
    const std::string native =
        script(IsServerName(name) ? SqlEngine::PostgreSql : SqlEngine::Sqlite);
    buildWith(
        name, replacing, [&](Connection& connection) { connection.executeNative(native); }, fill);
}

void Database::buildWith(const std::wstring& name, bool replacing,
                         const std::function<void(Connection&)>& run,
                         const std::function<void(Database&)>& fill) {
    const auto fillThrough = [&](std::shared_ptr<Connection> connection) {
        if (!fill) return;
        Database database;
        database.connection_ = std::move(connection);
        fill(database);
    };
    if (IsServerName(name)) {
        buildOnServer(name, replacing, run, fillThrough);
        return;
    }
    if (replacing) throw DbError(L"A database file is replaced by building a new one beside it.");
    const std::shared_ptr<SqliteConnection> connection = SqliteConnection::create(name);
    try {
        Transaction transaction(connection);
        run(*connection);
        fillThrough(connection);
        transaction.commit();
    } catch (const DbError&) {
        connection->discardFile();
        throw;
    }
}

void Database::SetBusyTimeout(int milliseconds) {
    SqliteConnection::setDefaultBusyTimeout(milliseconds);
    PgConnection::setDefaultBusyTimeout(milliseconds);
}

int Database::GetBusyTimeout() {
    return SqliteConnection::defaultBusyTimeout();
}

}  // namespace qxm
