#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qxm {

// The shape of one table or stored query (view) of a database: its columns, how a row is
// identified, and the indexes a table-type record set can seek on. The engine reads it
// (Connection::source); the record sets build their SQL from it.
class SourceInfo {
public:
    struct Column {
        std::wstring name;      // as the database spells it
        std::string quoted;     // the name as an SQL identifier
        std::wstring declType;  // the declared type ("INTEGER", "VARCHAR(255)"), may be empty
    };
    struct Index {
        std::wstring name;         // "PrimaryKey" for the declared primary key
        std::vector<int> columns;  // in index order
    };
    struct Shape {
        std::wstring name;
        bool isView = false;
        std::vector<Column> columns;
        std::vector<Index> indexes;
        // The engine's hidden row identity as an SQL expression ("rowid"), for a table
        // that identifies its rows by it; empty otherwise.
        std::string rowIdentity;
        // The key columns otherwise: the primary key of a table without a row identity,
        // or the columns of a query that carry its table's primary key.
        std::vector<int> keyColumns;
    };

    explicit SourceInfo(Shape shape);

    const std::wstring& name() const { return shape_.name; }
    const std::string& quoted() const { return quoted_; }
    bool isView() const { return shape_.isView; }
    const std::vector<Column>& columns() const { return shape_.columns; }
    int columnCount() const { return static_cast<int>(shape_.columns.size()); }
    std::vector<std::wstring> columnNames() const;
    // -1 when there is no such column (names compare without regard to case).
    int findColumn(std::wstring_view name) const { return findColumn(shape_.columns, name); }
    static int findColumn(const std::vector<Column>& columns, std::wstring_view name);
    const Index* findIndex(std::wstring_view name) const;

    // How a row is found again: by the row identity, or by key columns. Neither: rows of
    // the query cannot be found again, so they are read whole and cannot be edited.
    bool rowidKey() const { return !shape_.rowIdentity.empty(); }
    const std::string& rowIdentity() const { return shape_.rowIdentity; }
    const std::vector<int>& keyColumns() const { return shape_.keyColumns; }
    bool hasKey() const { return rowidKey() || !shape_.keyColumns.empty(); }
    // The key as a select list (the row identity or the key columns).
    const std::string& keySelect() const { return keySelect_; }
    // "key1 = ? AND key2 = ?".
    const std::string& keyCondition() const { return keyCondition_; }
    int keySize() const { return rowidKey() ? 1 : static_cast<int>(shape_.keyColumns.size()); }

    // The view columns that show the whole key baseKey of a table, in key order; shown maps
    // each table column a view shows (its name upper-cased) to the view's column. Empty when
    // the view does not show all of it, or the table has no key.
    static std::vector<int> keyShown(const std::vector<std::wstring>& baseKey,
                                     const std::map<std::wstring, int>& shown);

    // name as a double-quoted SQL identifier.
    static std::string quoteIdentifier(std::wstring_view name);

private:
    Shape shape_;
    std::string quoted_;
    std::string keySelect_;
    std::string keyCondition_;
};

}  // namespace qxm
