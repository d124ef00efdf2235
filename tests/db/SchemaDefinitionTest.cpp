#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "SchemaDatabase.h"
#include "platform/database/Connection.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/SchemaScript.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::DatabaseKind;
using qxm::DatabaseSchema;
using qxm::SqlEngine;
using qxm::schema::RowIdentity;

// What a database holds of one table, read back from the engine, or expected from the
// definition: every column as "name type" (" NOT NULL" for a declared non-key one), the
// key columns, how rows are found again, and the indexes by name.
struct TableShape {
    std::vector<std::string> columns;
    std::vector<std::string> key;
    RowIdentity identity = RowIdentity::Implicit;
    std::map<std::string, std::vector<std::string>> indexes;
    bool operator==(const TableShape&) const = default;
};

struct DatabaseShape {
    std::vector<std::pair<std::string, TableShape>> tables;  // in the order they were made
    std::set<std::string> views;
    std::set<std::string> triggers;
    bool operator==(const DatabaseShape&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DatabaseShape& shape) {
    for (const auto& [name, table] : shape.tables) {
        out << "\n" << name << " (identity " << static_cast<int>(table.identity) << "):";
        for (const std::string& column : table.columns) out << " [" << column << "]";
        out << " key";
        for (const std::string& column : table.key) out << " " << column;
        for (const auto& [index, columns] : table.indexes) out << " index " << index;
    }
    for (const std::string& view : shape.views) out << "\nview " << view;
    for (const std::string& trigger : shape.triggers) out << "\ntrigger " << trigger;
    return out;
}

std::string columnText(const std::string& name, const std::string& type, bool notNull) {
    return name + " " + type + (notNull ? " NOT NULL" : "");
}

DatabaseShape expectedShape(DatabaseKind kind, SqlEngine engine) {
    const qxm::schema::Definition& definition = DatabaseSchema::definition(kind);
    DatabaseShape shape;
    for (const qxm::schema::Table& table : definition.tables) {
        TableShape expected;
        for (const qxm::schema::Column& column : table.columns)
            expected.columns.push_back(
                columnText(std::string(column.name), qxm::SchemaScript::declaredType(column),
                           column.notNull && !qxm::schema::isKey(table, column.name)));
        expected.key.assign(table.key.begin(), table.key.end());
        expected.identity = table.identity;
        for (const qxm::schema::Index& index : table.indexes)
            expected.indexes[std::string(index.name)].assign(index.columns.begin(),
                                                             index.columns.end());
        // The server finds a key for a new row by a trigger of the table.
        if (engine == SqlEngine::PostgreSql && table.identity != RowIdentity::Implicit &&
            table.identity != RowIdentity::PrimaryKey)
            shape.triggers.insert(std::string(table.name) + "_key");
        shape.tables.emplace_back(table.name, std::move(expected));
    }
    for (const qxm::schema::View& view : definition.views) {
        shape.views.insert(std::string(view.name));
        if (view.writesThrough)
            for (const char* event : {"_Insert", "_Update", "_Delete"})
                shape.triggers.insert(std::string(view.name) + event);
    }
    return shape;
}

// The rows of a query, each value as text ("" for null); parameters bound in order.
using Rows = std::vector<std::vector<std::string>>;
Rows rowsOf(qxm::Connection& connection, const std::string& sql,
            const std::vector<qxm::DbValue>& parameters = {}) {
    qxm::StatementUse query = connection.once(sql);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        query->bind(static_cast<int>(i) + 1, parameters[i]);
    Rows rows;
    while (query->step()) {
        std::vector<std::string> row;
        for (int i = 0; i < query->columnCount(); ++i) {
            const qxm::DbValue value = query->column(i);
            if (const auto* text = std::get_if<std::string>(&value))
                row.push_back(*text);
            else if (const auto* number = std::get_if<std::int64_t>(&value))
                row.push_back(std::to_string(*number));
            else
                row.push_back("");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> firstColumn(const Rows& rows) {
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(row.at(0));
    return values;
}

// ---- What SQLite made: sqlite_master and the pragmas.

TableShape sqliteTable(qxm::Connection& connection, const std::string& name,
                       const std::string& sql) {
    TableShape table;
    std::vector<std::pair<int, std::string>> key;
    for (const auto& row : rowsOf(
             connection, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)", {name})) {
        table.columns.push_back(columnText(row[0], row[1], row[2] == "1" && row[3] == "0"));
        if (row[3] != "0") key.emplace_back(std::stoi(row[3]), row[0]);
    }
    std::sort(key.begin(), key.end());
    for (const auto& [position, column] : key) table.key.push_back(column);
    const bool withoutRowid =
        rowsOf(connection, "SELECT wr FROM pragma_table_list WHERE name = ?", {name}).at(0).at(0) ==
        "1";
    table.identity = withoutRowid                                     ? RowIdentity::PrimaryKey
                     : key.empty()                                    ? RowIdentity::Implicit
                     : sql.find("AUTOINCREMENT") != std::string::npos ? RowIdentity::NeverReusedKey
                                                                      : RowIdentity::IntegerKey;
    for (const std::string& index : firstColumn(rowsOf(
             connection, "SELECT name FROM pragma_index_list(?) WHERE origin = 'c'", {name})))
        table.indexes[index] = firstColumn(
            rowsOf(connection, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index}));
    return table;
}

DatabaseShape sqliteShape(qxm::Connection& connection) {
    DatabaseShape shape;
    for (const auto& row : rowsOf(connection,
                                  "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE "
                                  "'sqlite_%' ORDER BY rowid")) {
        if (row[0] == "table")
            shape.tables.emplace_back(row[1], sqliteTable(connection, row[1], row[2]));
        if (row[0] == "view") shape.views.insert(row[1]);
        if (row[0] == "trigger") shape.triggers.insert(row[1]);
    }
    return shape;
}

// ---- What the server made: its catalogue.

constexpr const char* kRelations =
    "SELECT c.oid, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = "
    "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v') ORDER BY "
    "c.oid";

TableShape serverTable(qxm::Connection& connection, std::int64_t oid) {
    TableShape table;
    bool hiddenRowid = false, identityKey = false;
    for (const auto& row : rowsOf(connection,
                                  "SELECT a.attname, col_description(a.attrelid, a.attnum), "
                                  "a.attnotnull, a.attidentity FROM pg_attribute a WHERE "
                                  "a.attrelid = ? AND a.attnum > 0 ORDER BY a.attnum",
                                  {oid})) {
        if (row[0] == "rowid" && row[3] == "a") {
            hiddenRowid = true;
            continue;
        }
        identityKey = identityKey || row[3] == "d";
        table.columns.push_back(columnText(row[0], row[1], row[2] == "t" || row[2] == "1"));
    }
    table.key = firstColumn(rowsOf(connection,
                                   "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON "
                                   "a.attrelid = i.indrelid AND array_position(i.indkey, a.attnum) "
                                   "IS NOT NULL WHERE i.indrelid = ? AND i.indisprimary ORDER BY "
                                   "array_position(i.indkey, a.attnum)",
                                   {oid}));
    // A key column is not null by the key.
    for (std::string& column : table.columns)
        for (const std::string& key : table.key)
            if (column.rfind(key + " ", 0) == 0 && column.ends_with(" NOT NULL"))
                column.resize(column.size() - std::string(" NOT NULL").size());
    // An integer key is one integer column: a key of several columns, or of one of another
    // type, is the primary key alone.
    const bool integerKey =
        table.key.size() == 1 && std::ranges::any_of(table.columns, [&](const std::string& c) {
            return c.starts_with(table.key.front() + " INTEGER");
        });
    table.identity = hiddenRowid   ? RowIdentity::Implicit
                     : !integerKey ? RowIdentity::PrimaryKey
                     : identityKey ? RowIdentity::NeverReusedKey
                                   : RowIdentity::IntegerKey;
    for (const auto& row : rowsOf(connection,
                                  "SELECT ic.relname, a.attname FROM pg_index i JOIN pg_class ic "
                                  "ON ic.oid = i.indexrelid JOIN pg_attribute a ON a.attrelid = "
                                  "i.indrelid AND array_position(i.indkey, a.attnum) IS NOT NULL "
                                  "WHERE i.indrelid = ? AND NOT EXISTS (SELECT 1 FROM "
                                  "pg_constraint WHERE conindid = i.indexrelid) ORDER BY "
                                  "ic.relname, array_position(i.indkey, a.attnum)",
                                  {oid}))
        table.indexes[row[0]].push_back(row[1]);
    return table;
}

DatabaseShape serverShape(qxm::Connection& connection) {
    DatabaseShape shape;
    for (const auto& row : rowsOf(connection, kRelations)) {
        if (row[2] == "r")
            shape.tables.emplace_back(row[1], serverTable(connection, std::stoll(row[0])));
        if (row[2] == "v") shape.views.insert(row[1]);
    }
    for (const std::string& trigger :
         firstColumn(rowsOf(connection, "SELECT tgname FROM pg_trigger WHERE NOT tgisinternal")))
        shape.triggers.insert(trigger);
    return shape;
}

// A database of the kind made from its definition in store, open.
std::unique_ptr<qxm::Database> createdIn(const qxm::test::ScratchDatabase& store,
                                         DatabaseKind kind) {
    DatabaseSchema::create(kind, store.name());
    auto db = std::make_unique<qxm::Database>();
    db->Open(qxm::ConnectString::make(store.name(), L""));
    return db;
}

// The first column of a query's rows.
std::vector<std::string> idsOf(qxm::Database& db, const std::string& sql) {
    return firstColumn(rowsOf(*db.connection(), sql));
}

// Every kind made from its definition, in a database of its own of the engine the suite
// runs on, holds the tables, columns, types, keys, row identity, indexes, views and
// triggers the definition gives.
TEST(SchemaDefinition, EveryKindIsCreatedAsItsDefinitionSays) {
    for (DatabaseKind kind : DatabaseSchema::kinds()) {
        SCOPED_TRACE(qxm::toUtf8(DatabaseSchema::name(kind)));
        const qxm::test::ScratchDatabase store(qxm::toUtf8(DatabaseSchema::name(kind)) + ".db");
        const auto db = createdIn(store, kind);
        qxm::Connection& connection = *db->connection();
        const SqlEngine engine = connection.engine();
        const DatabaseShape made =
            engine == SqlEngine::Sqlite ? sqliteShape(connection) : serverShape(connection);
        EXPECT_EQ(made, expectedShape(kind, engine));
    }
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The checked-in scripts are the SQLite scripts the library writes from its definition
// (regenerate: qxmat db schema KIND > data/KIND.sql, ... --sample > data/sample/KIND.sql).
TEST(SchemaDefinition, TheCheckedInScriptsAreTheDefinitionsOwn) {
    const std::filesystem::path data(QXM_DATA_DIR);
    for (DatabaseKind kind : DatabaseSchema::kinds()) {
        const std::string file = qxm::toUtf8(DatabaseSchema::name(kind)) + ".sql";
        EXPECT_EQ(fileText(data / file), DatabaseSchema::schema(kind)) << "data/" << file;
        const std::string_view sample = DatabaseSchema::sample(kind);
        EXPECT_EQ(std::filesystem::exists(data / "sample" / file), !sample.empty()) << file;
        if (!sample.empty()) {
            EXPECT_EQ(fileText(data / "sample" / file), sample) << "data/sample/" << file;
        }
    }
}

TEST(SchemaDefinition, QxmatPrintsEachKindInEitherDialect) {
    const struct {
        const char* arguments;
        std::string_view expected;
    } cases[] = {
        {"db schema materials", DatabaseSchema::schema(DatabaseKind::Materials)},
        {"db schema Step --dialect postgresql",
         DatabaseSchema::schema(DatabaseKind::Step, SqlEngine::PostgreSql)},
        {"db schema project --dialect sqlite --sample",
         DatabaseSchema::sample(DatabaseKind::Project)},
        {"db schema materials --sample --dialect postgresql",
         DatabaseSchema::sample(DatabaseKind::Materials, SqlEngine::PostgreSql)},
    };
    for (const auto& c : cases) {
        const qxm::test::CommandRun run = qxm::test::runQxmat(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.output, c.expected) << c.arguments;
    }
    const qxm::test::CommandRun none = qxm::test::runQxmat("db schema results --sample");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("no sample data for results"), std::string::npos) << none.output;
    EXPECT_EQ(qxm::test::runQxmat("db schema equipment").status, 2);
    EXPECT_EQ(qxm::test::runQxmat("db schema step --dialect oracle").status, 2);
}

// What the engines' scripts keep the same on both: a new row without a key takes the largest
// key + 1 (a deleted largest key is taken again), the results' phase identifiers are never
// reused, and a class query compares its class ignoring the case of ASCII letters only.
TEST(SchemaDefinition, KeysAndCaseBlindClassesBehaveAsInSqlite) {
    const qxm::test::ScratchDatabase materials("materials.db");
    const auto db = createdIn(materials, DatabaseKind::Materials);
    db->Execute(
        L"INSERT INTO [Material] ([MaterialID], [Class]) VALUES (7, 'velora SOLIDS');"
        L"INSERT INTO [Material] ([Class]) VALUES ('Velora Solids');"
        L"INSERT INTO [Material] ([Class]) VALUES ('V\u00c9LORA SOLIDS');"
        L"DELETE FROM [Material] WHERE [MaterialID] = 9;"
        L"INSERT INTO [Material] ([Class]) VALUES (NULL);");
    EXPECT_EQ(idsOf(*db, "SELECT \"MaterialID\" FROM \"Material\" ORDER BY 1"),
              (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(idsOf(*db, "SELECT \"MaterialID\" FROM \"qryMaterialCommonSolid\""),
              (std::vector<std::string>{"7", "8"}));

    const qxm::test::ScratchDatabase results("results.db");
    const auto written = createdIn(results, DatabaseKind::Results);
    written->Execute(
        L"INSERT INTO [ThermodynamicPhase] ([PhaseID], [StreamID]) VALUES (5, 1);"
        L"DELETE FROM [ThermodynamicPhase];"
        L"INSERT INTO [ThermodynamicPhase] ([StreamID]) VALUES (2);");
    EXPECT_EQ(idsOf(*written, "SELECT \"PhaseID\" FROM \"ThermodynamicPhase\""),
              (std::vector<std::string>{"6"}));
}

}  // namespace
