#pragma once

#include <optional>
#include <string>
#include <string_view>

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
    // The schema script of a kind.
    static std::string_view schema(DatabaseKind kind);
    // The sample data of a kind (data/sample/<kind>.sql); empty when the build has none.
    static std::string_view sample(DatabaseKind kind);

    // Creates a new database file of that kind, empty or with the sample data. Throws
    // DbError: the file exists, cannot be made, or there is no sample data for the kind.
    static void create(DatabaseKind kind, const std::wstring& path, bool withSample = false);
};

}  // namespace qxm
