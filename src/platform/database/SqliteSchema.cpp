/*
 * Reads the shape of one table or view from SQLite's own catalog: its columns, its indexes and the
 * way to find a row again. The name is looked up first, then the columns are read, because keys
 * and indexes are stored as positions in that column list. A table's rows are found by rowid, or
 * by primary key when it has none; a view borrows the key of a table it shows. The result is
 * immutable and shared.
 */
#include "SqliteSchema.h"

#include <sqlite3.h>

#include <map>

#include "SourceInfo.h"
#include "SqliteConnection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// Tables that are not WITHOUT ROWID are found again by it.
constexpr const char* kRowIdentity = "rowid";

// Anything but text, NULL included, gives an empty string, where std::get alone would throw.
std::string text(const DbValue& value) {
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                      : std::string();
}

// Gives a position in shape.columns, so it is of use only after readColumns has filled them.
int findColumn(const SourceInfo::Shape& shape, const std::wstring& name) {
    return SourceInfo::findColumn(shape.columns, name);
}

// The primary-key columns of a table, in key order.
std::vector<std::wstring> primaryKeyOf(Connection& connection, const std::string& table) {
    // pk is 0 for a column outside the key and otherwise its place in it, counted from 1. PRIMARY
    // KEY (b, a) therefore gives b, then a, whatever the order in the table.
    StatementUse query =
        connection.statement("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    query->bind(1, table);
    std::vector<std::wstring> key;
    while (query->step()) key.push_back(fromUtf8(text(query->column(0))));
    return key;
}

// The columns of a table or view, and for each the base table column it shows.
using Origins = std::map<std::string, std::map<std::wstring, int>>;  // table -> column -> index
// The SELECT is prepared but never stepped: compiling it is enough to learn the columns, for a
// view as well as for a table.
void readColumns(SqliteConnection& connection, SourceInfo::Shape& shape, Origins& origins,
                 std::vector<std::string>& originTables) {
    auto& shapeQuery = static_cast<SqliteStatement&>(
        connection.prepare("SELECT * FROM " + SourceInfo::quoteIdentifier(shape.name)));
    sqlite3_stmt* stmt = shapeQuery.handle();
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const std::wstring column = fromUtf8(sqlite3_column_name(stmt, i));
        // SQLite gives no declared type for an expression in a view, so the type is left empty.
        const char* declType = sqlite3_column_decltype(stmt, i);
        shape.columns.push_back(
            {column, SourceInfo::quoteIdentifier(column), fromUtf8(declType ? declType : "")});
        const char* originTable = sqlite3_column_table_name(stmt, i);
        const char* originColumn = sqlite3_column_origin_name(stmt, i);
        // A computed column comes from no table column, so it cannot help to identify a row.
        if (!originTable || !originColumn) continue;
        // The list keeps the order in which tables first appear, which the map does not. The test
        // must come before the next line, which adds the table to the map.
        if (!origins.count(originTable)) originTables.push_back(originTable);
        // Upper case makes the lookup ignore ASCII case. If a view shows the same column twice,
        // the later position stays.
        origins[originTable][toUpperAscii(fromUtf8(originColumn))] = i;
    }
}

// The primary key as "PrimaryKey", then the indexes made by CREATE INDEX.
void readIndexes(Connection& connection, SourceInfo::Shape& shape, const std::string& table,
                 const std::vector<std::wstring>& primaryKey) {
    if (!primaryKey.empty()) {
        SourceInfo::Index index{L"PrimaryKey", {}};
        for (const std::wstring& column : primaryKey)
            index.columns.push_back(findColumn(shape, column));
        shape.indexes.push_back(std::move(index));
    }
    // Origin 'c' marks indexes made by CREATE INDEX; those SQLite makes itself for UNIQUE and
    // PRIMARY KEY constraints are left out.
    StatementUse list = connection.statement(
        "SELECT name FROM pragma_index_list(?1) WHERE origin = 'c' ORDER BY name");
    list->bind(1, table);
    std::vector<std::string> names;
    while (list->step()) names.push_back(text(list->column(0)));
    for (const std::string& indexName : names) {
        StatementUse columns =
            connection.statement("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        columns->bind(1, indexName);
        SourceInfo::Index index{fromUtf8(indexName), {}};
        while (columns->step()) {
            // An expression in an index has no column name, so an index on (a, lower(b)) is listed
            // with a alone.
            const int column = findColumn(shape, fromUtf8(text(columns->column(0))));
            if (column >= 0) index.columns.push_back(column);
        }
        // An index made up only of expressions has no column left and is not listed.
        if (!index.columns.empty()) shape.indexes.push_back(std::move(index));
    }
}

// A view's rows are found again through the primary key of the first table whose whole
// key it shows.
std::vector<int> viewKey(Connection& connection, Origins& origins,
                         const std::vector<std::string>& originTables) {
    // Tables are tried in the order their columns first appear in the view, so with several
    // candidates the leftmost wins.
    for (const std::string& base : originTables) {
        std::vector<int> key = SourceInfo::keyShown(primaryKeyOf(connection, base), origins[base]);
        if (!key.empty()) return key;
    }
    // Without a key the view ends up with neither key columns nor a row identity.
    return {};
}

}  // namespace

std::shared_ptr<const SourceInfo> SqliteSchema::read(SqliteConnection& connection,
                                                     const std::wstring& name) {
    SourceInfo::Shape shape;
    bool withoutRowid = false;
    {
        // The name matches without regard to ASCII case. Temporary and attached databases are not
        // searched, and virtual tables have another type, so they are not found.
        StatementUse find = connection.statement(
            "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main' AND "
            "type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
        find->bind(1, toUtf8(name));
        if (!find->step())
            throw DbError(L"The database has no table or query [" + name + L"].", SQLITE_ERROR);
        // The catalog's spelling replaces the caller's from here on.
        shape.name = fromUtf8(text(find->column(0)));
        shape.isView = text(find->column(1)) == "view";
        // wr is 1 for a WITHOUT ROWID table, whose rows can be found only by primary key.
        withoutRowid = find->columnInt(2) != 0;
    }
    const std::string table = toUtf8(shape.name);

    Origins origins;
    std::vector<std::string> originTables;
    readColumns(connection, shape, origins, originTables);

    const std::vector<std::wstring> primaryKey = primaryKeyOf(connection, table);
    if (shape.isView) {
        // A view has no rowid or indexes of its own to read, only a borrowed key.
        shape.keyColumns = viewKey(connection, origins, originTables);
    } else {
        if (withoutRowid)
            for (const std::wstring& column : primaryKey)
                shape.keyColumns.push_back(findColumn(shape, column));
        else
            shape.rowIdentity = kRowIdentity;
        readIndexes(connection, shape, table, primaryKey);
    }
    return std::make_shared<const SourceInfo>(std::move(shape));
}

}  // namespace qxm
