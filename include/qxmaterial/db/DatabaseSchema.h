#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/SchemaDefinition.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

// The kinds of database the library reads or writes, with the schema of each: defined once
// in the library (src/db/SchemaTables.h, the sample rows in src/db/SampleRows.cpp) and
// written in each engine's own dialect; data/*.sql and data/sample/*.sql are SQLite's.
enum class DatabaseKind { Materials, Project, Step, Results };

class QXM_API DatabaseSchema {
public:
    // "materials", "project", "step", "results" (case-insensitive).
    static std::optional<DatabaseKind> kindFromName(std::wstring_view name);
    static std::wstring name(DatabaseKind kind);
    // Every kind, in the order above.
    static std::span<const DatabaseKind> kinds();
    // The definition of a kind's schema.
    static const schema::Definition& definition(DatabaseKind kind);
    // The complete schema script of a kind in an engine's dialect, the one create runs: its
    // tables, indexes and views, and the INSTEAD OF triggers of the views written through.
    static std::string_view schema(DatabaseKind kind, SqlEngine engine = SqlEngine::Sqlite);
    // The sample data of a kind as INSERT statements; empty for a kind without (results).
    static std::string_view sample(DatabaseKind kind, SqlEngine engine = SqlEngine::Sqlite);
    // The tables the schema of a kind makes (not its views), in the order it makes them.
    static std::vector<std::wstring> tableNames(DatabaseKind kind);

    // The script create runs: the schema, and the sample data when asked for. Throws DbError
    // when there is no sample data for the kind.
    static std::string script(DatabaseKind kind, bool withSample,
                              SqlEngine engine = SqlEngine::Sqlite);

    // Creates a new database file of that kind, empty or with the sample data; on a server
    // (path a server connect string) the tables are made in the existing, empty database.
    // Throws DbError: the file exists (the server database holds tables), cannot be made,
    // or there is no sample data for the kind.
    static void create(DatabaseKind kind, const std::wstring& path, bool withSample = false);

    // Makes path a new database of that kind, whether or not a file is there: the database
    // is built beside it under a name no file has (path + ".new", ".new1", ...) and renamed
    // over it only once complete, so that path holds the old file or the whole new one and
    // no other file is touched. Throws DbError: path is a directory, the database cannot be
    // built (the engine's text; the old file is kept), or the rename fails; the file being
    // built is removed again in every case.
    // On a server the database is emptied and rebuilt in one transaction instead.
    static void replace(DatabaseKind kind, const std::wstring& path, bool withSample = false);
};

}  // namespace qxm
