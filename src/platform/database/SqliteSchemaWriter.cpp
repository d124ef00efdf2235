/*
 * Builds the SQLite DDL for tables, views and the triggers that let a view be written to. Each
 * method returns text and executes nothing. Identifiers pass through name(), and the parts not
 * peculiar to SQLite are handed to SchemaText with kEngine. The table's row identity decides where
 * its primary key is declared: on the column itself or in a clause after all columns.
 */
#include "SqliteSchemaWriter.h"

#include <fmt/format.h>

#include "SchemaText.h"
#include "qxmaterial/platform/SchemaScript.h"

namespace qxm {
namespace {

constexpr SqlEngine kEngine = SqlEngine::Sqlite;

std::string name(std::string_view identifier) {
    return SchemaText::identifier(identifier, kEngine);
}

std::string columnDefinition(const schema::Table& table, const schema::Column& column) {
    std::string sql = name(column.name) + " " + SchemaScript::declaredType(column);
    // Both column-level forms make the column the rowid itself, which SQLite does only for the
    // declared type INTEGER. They suit a single key column, since SQLite rejects a second PRIMARY
    // KEY in a table.
    if (schema::isKey(table, column.name) && table.identity == schema::RowIdentity::IntegerKey)
        sql += " PRIMARY KEY";
    if (schema::isKey(table, column.name) && table.identity == schema::RowIdentity::NeverReusedKey)
        sql += " PRIMARY KEY AUTOINCREMENT";
    if (column.notNull) sql += " NOT NULL";
    return sql;
}

// The trigger "<view>_<suffix>" that runs body instead of event on the view.
std::string trigger(std::string_view view, std::string_view suffix, std::string_view event,
                    std::string_view body) {
    // The semicolon after the body comes from here, so the body's last statement must come without
    // one. For view V and suffix Insert, the trigger is V_Insert, INSTEAD OF INSERT ON V.
    return fmt::format("CREATE TRIGGER {} INSTEAD OF {} ON {}\nBEGIN\n    {};\nEND;\n",
                       name(fmt::format("{}_{}", view, suffix)), event, name(view), body);
}

}  // namespace

std::string SqliteSchemaWriter::table(const schema::Table& table) {
    std::string sql = fmt::format("CREATE TABLE {} (\n", name(table.name));
    sql += SchemaText::columnDefinitions(
        table, [&](const schema::Column& column) { return columnDefinition(table, column); });
    // One flag drives both the key clause and WITHOUT ROWID, because SQLite refuses a table
    // without rowid that declares no primary key.
    const bool keyOnly = table.identity == schema::RowIdentity::PrimaryKey;
    if (keyOnly) sql += ",\n    PRIMARY KEY (" + SchemaText::nameList(table.key, kEngine, 0) + ")";
    sql += keyOnly ? "\n) WITHOUT ROWID;\n" : "\n);\n";
    return sql + SchemaText::indexes(table, kEngine);
}

std::string SqliteSchemaWriter::view(const schema::View& view) {
    // An empty condition column means that the view shows all rows. NOCASE folds ASCII letters
    // only, so 'a' equals 'A' but accented letters still differ by case.
    const std::string condition =
        view.condition.column.empty()
            ? std::string()
            : fmt::format("{} = {} COLLATE NOCASE", name(view.condition.column),
                          SchemaText::textLiteral(view.condition.value));
    return SchemaText::createView(view, condition, kEngine);
}

std::string SqliteSchemaWriter::writeThrough(const schema::View& view, std::string_view key) {
    const SchemaText::WriteThrough body = SchemaText::writeThrough(view, key, kEngine);
    return trigger(view.name, "Insert", "INSERT", body.insert) +
           trigger(view.name, "Update", "UPDATE", body.update) +
           trigger(view.name, "Delete", "DELETE", body.remove);
}

}  // namespace qxm
