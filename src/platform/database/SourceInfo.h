#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qxm {

class Connection;

// The shape of one table or stored query (view) of a database: its columns, how a row is
// identified, and the indexes a table-type record set can seek on.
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

    // Throws DbError when the database has no table or query of that name.
    static std::shared_ptr<const SourceInfo> load(Connection& connection, std::wstring name);

    const std::wstring& name() const { return name_; }
    const std::string& quoted() const { return quoted_; }
    bool isView() const { return isView_; }
    const std::vector<Column>& columns() const { return columns_; }
    // -1 when there is no such column (names compare without regard to case).
    int findColumn(std::wstring_view name) const;
    const Index* findIndex(std::wstring_view name) const;

    // How a row is found again: by the hidden rowid, or by key columns (the primary key of
    // a table without rowid, or the columns of a query that carry its table's primary key).
    // Neither: rows of the query cannot be found again, so they are read whole and cannot
    // be edited.
    bool rowidKey() const { return rowidKey_; }
    const std::vector<int>& keyColumns() const { return keyColumns_; }
    bool hasKey() const { return rowidKey_ || !keyColumns_.empty(); }
    // The key as a select list ("rowid" or the key columns).
    const std::string& keySelect() const { return keySelect_; }
    // "key1 = ? AND key2 = ?".
    const std::string& keyCondition() const { return keyCondition_; }
    int keySize() const { return rowidKey_ ? 1 : static_cast<int>(keyColumns_.size()); }

    static std::string quoteIdentifier(std::wstring_view name);

private:
    void deriveKeyText();

    std::wstring name_;
    std::string quoted_;
    bool isView_ = false;
    bool rowidKey_ = false;
    std::vector<int> keyColumns_;
    std::string keySelect_;
    std::string keyCondition_;
    std::vector<Column> columns_;
    std::vector<Index> indexes_;
};

}  // namespace qxm
