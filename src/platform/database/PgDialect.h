#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/export.h"

namespace qxm::pg {

// Translates the SQLite dialect the library's schema and scripts are written in into
// PostgreSQL, so that a server database is made from the same definitions as a file:
// identifiers quoted as written, SQLite's types and row identity, its triggers as
// PL/pgSQL functions, its conflict clauses as ON CONFLICT, and NOCASE as a case-blind
// collation. Both throw DbError naming what has no translation.

// A script of one or more statements. When it uses NOCASE it begins by creating the
// collation "qxm_nocase".
QXM_API std::string translateScript(std::string_view script);

// One statement to be prepared: "?" and "?NNN" parameters become "$1", "$2", ... and
// "$NNN". A statement that needs more than one on the server (a table with a key trigger,
// a trigger) is refused: run it as a script. NOCASE relies on the collation of the schema.
QXM_API std::string translateStatement(std::string_view sql);

}  // namespace qxm::pg
