#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/platform/SchemaDefinition.h"

namespace qxm {

// PostgreSQL's DDL of the objects of a schema definition, with SQLite's behaviour where the record
// sets and SQL clients rely on it:
// - integers as bigint, reals as double precision, texts as varchar compared and ordered byte
//   by byte (COLLATE "C"); each column's type as the layer reports it kept as its comment;
// - an integer key given, when a new row has none, the next after the largest (a BEFORE
//   INSERT trigger under a lock, so that two writers never take the same); the never-reused
//   key from an identity sequence that an explicit key moves past;
// - a keyless table's row identity as a hidden identity column named "rowid", last, so that
//   an INSERT without a column list fills the table's own columns;
// - a view's condition ignoring the case of ASCII letters only, as NOCASE does (lower() of a
//   "C" text);
// - the write-through triggers as PL/pgSQL functions "<trigger>_fn".
class PgSchemaWriter {
public:
    static std::string table(const schema::Table& table);
    static std::string view(const schema::View& view);
    static std::string writeThrough(const schema::View& view, std::string_view key);
    // Drops every table and view of the current schema (what replacing a database empties).
    static std::string dropEverything();
};

}  // namespace qxm
