#pragma once

#include <functional>
#include <memory>
#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

class Connection;

// An open database of the record-set engine: an SQLite file, named by its path, or a
// database on a PostgreSQL server, named by a libpq connect string ("postgresql://host/db"
// or "host=... dbname=..."; the password is the connect string's PWD, from the library's
// configuration, never part of the server's connect string). Every Database on one file
// (one server connect string) shares the process's one connection to it, so the transaction of the
// default workspace (BeginTrans / CommitTrans on any of them) covers the writes of every record set
// on that file. Errors are thrown as DbError with the engine's text.
class QXM_API Database {
public:
    Database();
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database from a connect string ";DATABASE=path;PWD=password;".
    // A missing file is an error (no file is ever created here). readOnly: nothing is
    // written through this handle; a file the process may not write, or that has no write
    // permission for anyone, opens read-only.
    void Open(const std::wstring& connectString, bool readOnly = false);
    void Close();
    bool IsOpen() const { return connection_ != nullptr; }
    // The database file.
    std::wstring GetName() const;
    bool IsReadOnly() const;

    // Transactions of the default workspace, for writing: BeginTrans takes the file's write
    // lock (waiting up to the busy timeout for another process's writer). A transaction
    // belongs to the file, not to this object or a record set: it stays open when they go,
    // and every Database opened on the file meanwhile is in it, until CommitTrans or
    // Rollback ends it. A nested BeginTrans is a savepoint. The transaction is the host's:
    // a write through a record set that fails undoes only itself, and a call of the library
    // that writes does so inside a savepoint of its own, which it takes back when one of its
    // writes fails; what the host wrote before stays, for the host to commit or roll back.
    // CommitTrans with nothing open does nothing.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int GetTransactionDepth() const;

    // Runs trusted SQL text of the program itself (schema scripts, maintenance); never text
    // that came from outside.
    void Execute(const std::wstring& sql);

    // Throws DbError unless path names a database file: every database of the library is a
    // file named by its path, so an empty path, ":memory:" and URIs ("file:...") are refused
    // (by Open and Create too).
    static void RequireFilePath(const std::wstring& path);
    // A server connect string rather than a file path.
    static bool IsServerName(const std::wstring& name);
    // Throws DbError unless name is a file path (RequireFilePath) or a server connect string
    // libpq reads and that carries no password.
    static void RequireDatabaseName(const std::wstring& name);

    // A schema script in the dialect of the engine that runs it (SchemaScript), asked for once
    // the engine of the database is known.
    using ScriptFor = std::function<std::string(SqlEngine)>;

    // Makes a new database file and runs the script in it, in one transaction; the file is
    // removed again when the script fails. An existing file is never touched: the file is
    // made exclusively, so one that another process makes meanwhile is refused as existing.
    // On a server the database must exist and hold no tables; the script runs in one
    // transaction there too. A wide-string script is SQL a host passes in, in the layer's
    // SQLite dialect (translated for a server); a ScriptFor script is the engine's own.
    static void Create(const std::wstring& path, const std::wstring& script);
    static void Create(const std::wstring& path, const ScriptFor& script);
    // Empties a server database (every table and view of its schema) and runs the script, in
    // one transaction: the database holds the old tables or the whole new schema.
    static void Recreate(const std::wstring& name, const std::wstring& script);
    static void Recreate(const std::wstring& name, const ScriptFor& script);
    // Create (or on a server, when replacing, Recreate), then fill: whatever fill writes
    // through the open Database it is given is in the same transaction, which commits only
    // when the script and fill both succeed (fill throws DbError to fail it). Nothing of a
    // failed build remains: the new file is removed, the server's transaction rolled back.
    static void Build(const std::wstring& name, const std::wstring& script, bool replacing,
                      const std::function<void(Database&)>& fill);
    static void Build(const std::wstring& name, const ScriptFor& script, bool replacing,
                      const std::function<void(Database&)>& fill);

    // How long a database that another process is writing is waited for (default 2 s).
    static void SetBusyTimeout(int milliseconds);
    static int GetBusyTimeout();

    // The engine connection, for the record sets of this layer.
    const std::shared_ptr<Connection>& connection() const { return connection_; }

private:
    void requireOpen() const;
    // Builds the database, running the script through run.
    static void buildWith(const std::wstring& name, bool replacing,
                          const std::function<void(Connection&)>& run,
                          const std::function<void(Database&)>& fill);

    std::shared_ptr<Connection> connection_;
    bool readOnly_ = false;
};

}  // namespace qxm
