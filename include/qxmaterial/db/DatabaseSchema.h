#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

// The kinds of database the library reads or writes, with the schema of each (data/*.sql,
// compiled into the library).
enum class DatabaseKind { Materials, Project, Step, Results };

class QXM_API DatabaseSchema {
public:
    // "materials", "project", "step", "results" (case-insensitive).
    static std::optional<DatabaseKind> kindFromName(std::wstring_view name);
    static std::wstring name(DatabaseKind kind);
    // Every kind, in the order above.
    static std::span<const DatabaseKind> kinds();
    // The complete schema script of a kind, the one create runs: its schema file (tables,
    // views) followed by the INSTEAD OF triggers of the views written through, which are
    // generated from the library's definitions of those views.
    static std::string_view schema(DatabaseKind kind);
    // The sample data of a kind (data/sample/<kind>.sql); empty when the build has none.
    static std::string_view sample(DatabaseKind kind);
    // The tables the schema of a kind makes (not its views), in the order it makes them.
    static std::vector<std::wstring> tableNames(DatabaseKind kind);

    // The script create runs: the schema, and the sample data when asked for. Throws DbError
    // when there is no sample data for the kind.
    static std::string script(DatabaseKind kind, bool withSample);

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
