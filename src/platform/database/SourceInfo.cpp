#include "SourceInfo.h"

#include <map>

#include "Connection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// "[Name]" and " Name " both name Name.
std::wstring bareName(std::wstring name) {
    const auto first = name.find_first_not_of(L" \t");
    const auto last = name.find_last_not_of(L" \t");
    name = first == std::wstring::npos ? std::wstring() : name.substr(first, last - first + 1);
    if (name.size() >= 2 && name.front() == L'[' && name.back() == L']')
        name = name.substr(1, name.size() - 2);
    return name;
}

std::string text(const DbValue& value) {
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                      : std::string();
}

// The primary-key columns of a table, in key order.
std::vector<std::wstring> primaryKeyOf(Connection& connection, const std::string& table) {
    Statement query =
        connection.statement("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    query.bind(1, table);
    std::vector<std::wstring> key;
    while (query.step()) key.push_back(fromUtf8(text(query.column(0))));
    return key;
}

}  // namespace

std::string SourceInfo::quoteIdentifier(std::wstring_view name) {
    std::string out = "\"";
    for (char c : toUtf8(name)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

int SourceInfo::findColumn(std::wstring_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (equalsNoCase(columns_[i].name, name)) return static_cast<int>(i);
    return -1;
}

const SourceInfo::Index* SourceInfo::findIndex(std::wstring_view name) const {
    for (const Index& index : indexes_)
        if (equalsNoCase(index.name, name)) return &index;
    return nullptr;
}

std::shared_ptr<const SourceInfo> SourceInfo::load(Connection& connection, std::wstring name) {
    name = bareName(std::move(name));
    if (name.empty()) throw DbError(L"Cannot open a record set without a table or query name.");

    auto info = std::make_shared<SourceInfo>();
    bool withoutRowid = false;
    {
        Statement find = connection.statement(
            "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main' AND "
            "type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
        find.bind(1, toUtf8(name));
        if (!find.step())
            throw DbError(L"The database has no table or query [" + name + L"].", SQLITE_ERROR);
        info->name_ = fromUtf8(text(find.column(0)));
        info->isView_ = text(find.column(1)) == "view";
        withoutRowid = find.columnInt(2) != 0;
    }
    info->quoted_ = quoteIdentifier(info->name_);
    const std::string table = toUtf8(info->name_);

    // The columns, and for a query the table columns they come from.
    std::map<std::string, std::map<std::wstring, int>> origins;  // table -> column -> index
    std::vector<std::string> originTables;
    {
        CachedStatement* shape = connection.prepare("SELECT * FROM " + info->quoted_);
        sqlite3_stmt* stmt = shape->stmt;
        const int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) {
            const std::wstring column = fromUtf8(sqlite3_column_name(stmt, i));
            const char* declType = sqlite3_column_decltype(stmt, i);
            info->columns_.push_back(
                {column, quoteIdentifier(column), fromUtf8(declType ? declType : "")});
            const char* originTable = sqlite3_column_table_name(stmt, i);
            const char* originColumn = sqlite3_column_origin_name(stmt, i);
            if (!originTable || !originColumn) continue;
            if (!origins.count(originTable)) originTables.push_back(originTable);
            origins[originTable][toUpperAscii(fromUtf8(originColumn))] = i;
        }
    }

    const std::vector<std::wstring> primaryKey = primaryKeyOf(connection, table);
    if (!info->isView_) {
        info->rowidKey_ = !withoutRowid;
        if (withoutRowid)
            for (const std::wstring& column : primaryKey)
                info->keyColumns_.push_back(info->findColumn(column));
        if (!primaryKey.empty()) {
            Index index{L"PrimaryKey", {}};
            for (const std::wstring& column : primaryKey)
                index.columns.push_back(info->findColumn(column));
            info->indexes_.push_back(std::move(index));
        }
        Statement list = connection.statement(
            "SELECT name FROM pragma_index_list(?1) WHERE origin = 'c' ORDER BY name");
        list.bind(1, table);
        std::vector<std::string> names;
        while (list.step()) names.push_back(text(list.column(0)));
        for (const std::string& indexName : names) {
            Statement columns =
                connection.statement("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
            columns.bind(1, indexName);
            Index index{fromUtf8(indexName), {}};
            while (columns.step()) {
                const int column = info->findColumn(fromUtf8(text(columns.column(0))));
                if (column >= 0) index.columns.push_back(column);
            }
            if (!index.columns.empty()) info->indexes_.push_back(std::move(index));
        }
    } else {
        // A query's rows are found again through the primary key of the first table whose
        // whole key it shows.
        for (const std::string& base : originTables) {
            const std::vector<std::wstring> baseKey = primaryKeyOf(connection, base);
            const auto& shown = origins[base];
            std::vector<int> key;
            for (const std::wstring& column : baseKey) {
                auto found = shown.find(toUpperAscii(column));
                if (found == shown.end()) break;
                key.push_back(found->second);
            }
            if (!baseKey.empty() && key.size() == baseKey.size()) {
                info->keyColumns_ = std::move(key);
                break;
            }
        }
    }
    info->deriveKeyText();
    return info;
}

void SourceInfo::deriveKeyText() {
    if (rowidKey_) {
        keySelect_ = "rowid";
        keyCondition_ = "rowid = ?";
        return;
    }
    for (std::size_t i = 0; i < keyColumns_.size(); ++i) {
        const std::string& column = columns_[static_cast<std::size_t>(keyColumns_[i])].quoted;
        keySelect_ += (i ? ", " : "") + column;
        keyCondition_ += (i ? " AND " : "") + column + " = ?";
    }
}

}  // namespace qxm
