#pragma once

#include <string>
#include <string_view>

namespace qxm::pg {

// Translates SQL in the SQLite dialect, as a host runs it on a database (Database::Execute),
// into PostgreSQL: identifiers quoted as written, SQLite's types and row identity, its
// triggers as PL/pgSQL functions, its conflict clauses as ON CONFLICT, and NOCASE as a
// case-blind collation. The library's own statements never pass through it: they are
// written in each engine's SQL (SqlDialect).

// A script of one or more statements, without parameters. When it uses NOCASE it begins by
// creating the collation "qxm_nocase". Throws DbError naming what has no translation.
std::string translateScript(std::string_view script);

}  // namespace qxm::pg
