#pragma once

#include <sqlite3.h>

#include <string>

#include "qxmaterial/platform/DbValue.h"

namespace qxm {

class Connection;

// One prepared statement kept by a connection for reuse.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
};

// The use of a prepared statement for one execution: binds, steps, reads, and resets the
// statement when it goes, so that no statement stays active between calls of the layer
// (transactions can then always commit or roll back).
class Statement {
public:
    Statement(Connection& connection, CachedStatement* cached);
    // A statement of its own, finalized when it goes (the cached one is in use).
    Statement(Connection& connection, sqlite3_stmt* own);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const DbValue& value);  // index from 1
    void bindInt(int index, std::int64_t value);
    // True while there is a row; throws DbError on an engine error.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    DbValue column(int index) const;  // index from 0
    std::int64_t columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }
    int columnCount() const { return sqlite3_column_count(stmt_); }

private:
    Connection& connection_;
    sqlite3_stmt* stmt_;
    CachedStatement* cached_;
};

}  // namespace qxm
