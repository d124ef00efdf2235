/*
 * Declares the SQLite form of Statement, which owns its sqlite3_stmt and borrows the connection it
 * reports errors to.
 */
#pragma once

#include "Statement.h"

// Declared here so that users of this header need not include sqlite3.h.
struct sqlite3_stmt;

namespace qxm {

class SqliteConnection;

// A prepared statement of the SQLite engine; finalized when it goes.
class SqliteStatement final : public Statement {
public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* stmt, std::string sql);
    ~SqliteStatement() override;

    const std::string& sql() const override { return sql_; }
    void bind(int index, const DbValue& value) override;
    bool step() override;
    DbValue column(int index) const override;
    std::int64_t columnInt(int index) const override;
    bool columnIsNull(int index) const override;
    long columnLong(int index) const override;
    double columnDouble(int index) const override;
    std::wstring columnText(int index) const override;
    std::string columnUtf8(int index) const override;
    int columnCount() const override;
    void reset() override;

    // Still owned by this object: callers must not finalize it.
    sqlite3_stmt* handle() const { return stmt_; }

private:
    // Must outlive the statement, as bind() and step() report failures through it.
    SqliteConnection& connection_;
    sqlite3_stmt* stmt_;
    std::string sql_;
};

}  // namespace qxm
