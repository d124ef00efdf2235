#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/platform/SchemaDefinition.h"

namespace qxm {

// SQLite's DDL of the objects of a schema definition: a table with its declared types (an
// integer key as INTEGER PRIMARY KEY, the never-reused key with AUTOINCREMENT, a table of
// several key columns WITHOUT ROWID) and its indexes, a view (its condition COLLATE NOCASE),
// and the INSTEAD OF INSERT, UPDATE and DELETE triggers ("<view>_Insert", "_Update",
// "_Delete") of a view that writes through.
class SqliteSchemaWriter {
public:
    static std::string table(const schema::Table& table);
    static std::string view(const schema::View& view);
    static std::string writeThrough(const schema::View& view, std::string_view key);
};

}  // namespace qxm
