#pragma once

namespace qxm {

// The database engines the layer speaks: a SQLite file, or a PostgreSQL server.
enum class SqlEngine { Sqlite, PostgreSql };

}  // namespace qxm
