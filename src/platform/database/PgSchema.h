#pragma once

#include <memory>
#include <string>

namespace qxm {

class SourceInfo;
class PgConnection;

// Reads the shape of a table or view of a server database from its catalogue, as the SQLite
// engine reads it from its pragmas: names found without regard to case, declared types in the
// layer's spelling ("INTEGER", "REAL", "VARCHAR(255)"), the primary key and the indexes made
// by CREATE INDEX, and for a view the base table whose whole primary key it shows. A table's
// hidden "rowid" identity column (what the schema gives a table that SQLite would find by its
// rowid) is its row identity and not one of its columns.
class PgSchema {
public:
    static std::shared_ptr<const SourceInfo> read(PgConnection& connection,
                                                  const std::wstring& name);
};

}  // namespace qxm
