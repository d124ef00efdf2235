/*
 * Looks up a table or view in PostgreSQL's system catalogues and builds an immutable SourceInfo
 * from what it finds. The name is resolved once to an oid, and the later queries go by that oid.
 * One SourceInfo::Shape is passed through the steps and filled in turn: name, columns, then keys
 * and indexes. The columns must come first, because keys and indexes are stored as positions in
 * shape.columns.
 */
#include "PgSchema.h"

#include <algorithm>
#include <map>
#include <vector>

#include "PgConnection.h"
#include "SourceInfo.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// readColumns compares the catalogue's column name with a wide literal of the same spelling, so
// the two must change together.
constexpr const char* kRowIdentity = "rowid";

// A null or a number gives an empty string, which callers take as "absent", for example a column
// without a comment.
std::string text(const DbValue& value) {
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                      : std::string();
}

// The server's type names in the spelling of the schema scripts.
std::wstring declaredType(const std::string& type) {
    if (type == "bigint" || type == "integer" || type == "smallint") return L"INTEGER";
    if (type == "double precision" || type == "real") return L"REAL";
    static const std::pair<std::string_view, const wchar_t*> kLengthTypes[] = {
        {"character varying", L"VARCHAR"}, {"character", L"CHAR"}};
    // Matched by prefix, so the longer name must stand first: "character varying(255)" becomes
    // "VARCHAR(255)", whereas a match on "character" would give "CHAR varying(255)".
    for (const auto& [server, layer] : kLengthTypes)
        if (type.compare(0, server.size(), server) == 0)
            return layer + fromUtf8(type.substr(server.size()));
    return toUpperAscii(fromUtf8(type));
}

struct Relation {
    std::int64_t oid = 0;
    bool isView = false;
};

// Names that differ only in case can exist side by side. The descending sort on the equality puts
// an exact match first, then the lowest oid decides. With "Orders" and "orders" both present,
// asking for "orders" gives "orders".
Relation findRelation(PgConnection& connection, SourceInfo::Shape& shape,
                      const std::wstring& name) {
    StatementUse find = connection.statement(
        "SELECT c.oid, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = "
        "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v') "
        "AND lower(c.relname) = lower(?) ORDER BY c.relname = ? DESC, c.oid LIMIT 1");
    find->bind(1, toUtf8(name));
    find->bind(2, toUtf8(name));
    if (!find->step())
        throw DbError(L"The " + connection.where() + L" has no table or query [" + name + L"].");
    // Keeps the catalogue's spelling of the name, which may differ in case from the one asked for.
    shape.name = fromUtf8(text(find->column(1)));
    return {find->columnInt(0), text(find->column(2)) == "v"};
}

void readColumns(PgConnection& connection, SourceInfo::Shape& shape, const Relation& relation) {
    // A view column without a comment of its own looks for one on the columns its rewrite rule
    // depends on, matching both name and type; min() settles on one if several tables qualify.
    // Positive attnum leaves out system columns, and dropped columns keep their catalogue row,
    // hence the attisdropped test.
    StatementUse columns = connection.statement(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attidentity, "
        "coalesce(col_description(a.attrelid, a.attnum), (SELECT min(col_description(d.refobjid, "
        "d.refobjsubid)) FROM pg_rewrite r JOIN pg_depend d ON d.objid = r.oid JOIN pg_attribute "
        "b ON b.attrelid = d.refobjid AND b.attnum = d.refobjsubid WHERE r.ev_class = a.attrelid "
        "AND d.refobjid <> a.attrelid AND b.attname = a.attname AND b.atttypid = a.atttypid)) "
        "FROM pg_attribute a WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum");
    columns->bind(1, relation.oid);
    while (columns->step()) {
        const std::wstring column = fromUtf8(text(columns->column(0)));
        // Only an identity column counts as the row identity: attidentity is empty for others, so
        // an ordinary column named "rowid" stays in the list. Skipping one means that positions in
        // shape.columns need not follow attnum.
        if (!relation.isView && column == L"rowid" && !text(columns->column(2)).empty()) {
            shape.rowIdentity = kRowIdentity;
            continue;
        }
        // The type the script declared, kept as the column's comment, as SQLite reports it; a
        // query's column takes it from the table column of its name that it reads.
        const std::string declared = text(columns->column(3));
        shape.columns.push_back(
            {column, SourceInfo::quoteIdentifier(column),
             declared.empty() ? declaredType(text(columns->column(1))) : fromUtf8(declared)});
    }
}

// The columns of the primary key of a table, in key order. (The catalogue queries keep to
// SQL that the dialect translator passes: every statement goes through it.)
std::vector<std::wstring> primaryKeyOf(PgConnection& connection, std::int64_t table) {
    // indkey lists column numbers in key order, so sorting by the position in it gives the key's
    // order and not the table's: PRIMARY KEY (b, a) yields b, then a. The result is empty for a
    // table without a primary key.
    StatementUse query = connection.statement(
        "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
        "array_position(i.indkey, a.attnum) IS NOT NULL WHERE i.indrelid = ? AND "
        "i.indisprimary ORDER BY array_position(i.indkey, a.attnum)");
    query->bind(1, table);
    std::vector<std::wstring> key;
    while (query->step()) key.push_back(fromUtf8(text(query->column(0))));
    return key;
}

int findColumn(const SourceInfo::Shape& shape, const std::wstring& name) {
    return SourceInfo::findColumn(shape.columns, name);
}

// The primary key as "PrimaryKey", then the indexes made by CREATE INDEX (those behind no
// constraint), by name.
void readIndexes(PgConnection& connection, SourceInfo::Shape& shape, std::int64_t table,
                 const std::vector<std::wstring>& primaryKey) {
    if (!primaryKey.empty()) {
        SourceInfo::Index index{L"PrimaryKey", {}};
        for (const std::wstring& column : primaryKey)
            index.columns.push_back(findColumn(shape, column));
        shape.indexes.push_back(std::move(index));
    }
    // Gives one row per index column, sorted by index name and then by place in the index, which
    // the grouping below relies on.
    StatementUse list = connection.statement(
        "SELECT ic.relname, a.attname FROM pg_index i JOIN pg_class ic ON ic.oid = "
        "i.indexrelid JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
        "array_position(i.indkey, a.attnum) IS NOT NULL WHERE i.indrelid = ? AND NOT EXISTS "
        "(SELECT 1 FROM pg_constraint WHERE conindid = i.indexrelid) ORDER BY ic.relname, "
        "array_position(i.indkey, a.attnum)");
    list->bind(1, table);
    std::wstring current;
    while (list->step()) {
        const std::wstring indexName = fromUtf8(text(list->column(0)));
        // A change of name starts a new index. Rows (ix_a, x), (ix_a, y), (ix_b, z) make ix_a with
        // two columns and ix_b with one.
        if (indexName != current) shape.indexes.push_back({indexName, {}});
        current = indexName;
        const int column = findColumn(shape, fromUtf8(text(list->column(1))));
        // The hidden row identity is not in shape.columns, so an index over it finds no position
        // here; an index left with no columns is removed after the loop.
        if (column >= 0) shape.indexes.back().columns.push_back(column);
    }
    std::erase_if(shape.indexes,
                  [](const SourceInfo::Index& index) { return index.columns.empty(); });
}

// A view's rows are found again through the primary key of the first table (in the order
// of the view's columns) whose whole key it shows, a view column showing the table column
// of its name.
std::vector<int> viewKey(PgConnection& connection, const SourceInfo::Shape& shape,
                         std::int64_t view) {
    StatementUse used = connection.statement(
        "SELECT DISTINCT t.oid, a.attname FROM pg_rewrite r JOIN pg_depend d ON d.classid = "
        "'pg_rewrite'::regclass AND d.objid = r.oid JOIN pg_class t ON t.oid = d.refobjid AND "
        "t.oid <> r.ev_class AND t.relkind IN ('r', 'p') JOIN pg_attribute a ON a.attrelid = "
        "t.oid AND a.attnum = d.refobjsubid WHERE r.ev_class = ?");
    used->bind(1, view);
    std::map<std::int64_t, std::map<std::wstring, int>> shown;  // table -> column -> index
    std::vector<std::pair<int, std::int64_t>> tables;           // first column shown, table
    while (used->step()) {
        const std::int64_t table = used->columnInt(0);
        const int column = findColumn(shape, fromUtf8(text(used->column(1))));
        if (column < 0) continue;
        // Names are upper-cased so that the key columns can be matched without regard to ASCII
        // case.
        shown[table][toUpperAscii(fromUtf8(text(used->column(1))))] = column;
        tables.emplace_back(column, table);
    }
    // A table is listed once for each of its columns shown, and sorting puts its earliest one
    // first. Table 500 at view columns 2 and 0 and table 400 at 1 sort as (0, 500), (1, 400), (2,
    // 500), so 500 is tried first. Repeats only test the same table again.
    std::sort(tables.begin(), tables.end());
    for (const auto& [first, table] : tables) {
        std::vector<int> key = SourceInfo::keyShown(primaryKeyOf(connection, table), shown[table]);
        if (!key.empty()) return key;
    }
    // No table shows its whole key, so the view is left without key columns.
    return {};
}

}  // namespace

std::shared_ptr<const SourceInfo> PgSchema::read(PgConnection& connection,
                                                 const std::wstring& name) {
    SourceInfo::Shape shape;
    const Relation relation = findRelation(connection, shape, name);
    shape.isView = relation.isView;
    readColumns(connection, shape, relation);
    if (shape.isView) {
        shape.keyColumns = viewKey(connection, shape, relation.oid);
    } else {
        const std::vector<std::wstring> primaryKey = primaryKeyOf(connection, relation.oid);
        // A hidden row identity takes precedence: keyColumns then stays empty, though a primary
        // key is still reported among the indexes.
        if (shape.rowIdentity.empty())
            for (const std::wstring& column : primaryKey)
                shape.keyColumns.push_back(findColumn(shape, column));
        readIndexes(connection, shape, relation.oid, primaryKey);
    }
    return std::make_shared<const SourceInfo>(std::move(shape));
}

}  // namespace qxm
