#pragma once

#include <memory>
#include <string>

namespace qxm {

class SourceInfo;
class SqliteConnection;

// Reads the shape of a table or view from an SQLite database: columns and declared types
// from a prepared SELECT, the primary key and indexes from the schema pragmas, and for a
// view the base table whose whole primary key it shows.
class SqliteSchema {
public:
    // name is bare (no brackets); DbError when the database has no table or view of it.
    static std::shared_ptr<const SourceInfo> read(SqliteConnection& connection,
                                                  const std::wstring& name);
};

}  // namespace qxm
