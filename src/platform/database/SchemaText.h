#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "qxmaterial/platform/SchemaDefinition.h"
#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

// The SQL text that both schema writers share: identifiers and literals, comments, the
// SELECT of a view, the statements of the write-through triggers and INSERTs of rows. Every
// name comes from a definition of the program, never from outside input.
class SchemaText {
public:
    // [name] in SQLite, "name" on the server.
    static std::string identifier(std::string_view name, SqlEngine engine);
    static std::string textLiteral(std::string_view text);
    static std::string literal(const schema::Value& value);
    // "-- line" for each line of the comment ("" for none).
    static std::string comment(std::string_view text);
    // The identifiers, comma-separated, broken before a name that would pass the width.
    static std::string nameList(std::span<const std::string_view> names, SqlEngine engine,
                                std::size_t indent);
    // The definitions of a table's columns, each written by define, one a line.
    static std::string columnDefinitions(
        const schema::Table& table,
        const std::function<std::string(const schema::Column&)>& define);
    // The CREATE INDEX statements of a table.
    static std::string indexes(const schema::Table& table, SqlEngine engine);
    // CREATE VIEW: the view's columns FROM its table, its condition (already written; empty
    // for none) and its order.
    static std::string createView(const schema::View& view, std::string_view condition,
                                  SqlEngine engine);

    // The statements a write-through view's triggers run instead: the insert, update and
    // delete of the row of the family's table (key: the table's key column).
    struct WriteThrough {
        std::string insert, update, remove;
    };
    // The key column of the table a write-through view writes to; DbError when that table is
    // not one of the definition's or has no one key column.
    static std::string_view familyKey(const schema::Definition& definition,
                                      const schema::View& view);
    static WriteThrough writeThrough(const schema::View& view, std::string_view key,
                                     SqlEngine engine);

    // Every row of data as INSERT statements, each group of rows after its comment.
    static std::string inserts(const schema::Data& data, SqlEngine engine);
};

}  // namespace qxm
