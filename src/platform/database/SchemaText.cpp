#include "SchemaText.h"

#include <fmt/format.h>

#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// Lists are broken before this column, as the checked-in scripts are.
constexpr std::size_t kWidth = 96;

// The items, each written as item(x), separated by commas.
template <typename Range, typename Item>
std::string listed(const Range& range, Item item) {
    std::string list;
    for (const auto& each : range) {
        if (!list.empty()) list += ", ";
        list += item(each);
    }
    return list;
}

}  // namespace

std::string SchemaText::identifier(std::string_view name, SqlEngine engine) {
    if (engine == SqlEngine::Sqlite) return fmt::format("[{}]", name);
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += c;  // a quote is written twice
        quoted += c;
    }
    return quoted + "\"";
}

std::string SchemaText::textLiteral(std::string_view text) {
    std::string literal = "'";
    for (char c : text) {
        if (c == '\'') literal += c;  // a quote is written twice
        literal += c;
    }
    return literal + "'";
}

std::string SchemaText::literal(const schema::Value& value) {
    switch (value.kind) {
        case schema::Value::Kind::Null:
            return "NULL";
        case schema::Value::Kind::Integer:
            return std::to_string(value.integer);
        case schema::Value::Kind::Real:
            return std::string(value.text);
        case schema::Value::Kind::Text:
            return textLiteral(value.text);
    }
    return "NULL";
}

std::string SchemaText::comment(std::string_view text) {
    std::string lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        lines += line.empty() ? "--\n" : fmt::format("-- {}\n", line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string SchemaText::nameList(std::span<const std::string_view> names, SqlEngine engine,
                                 std::size_t indent) {
    std::string list;
    std::size_t column = indent;  // where the next name would start on the current line
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string item = identifier(names[i], engine);
        const std::size_t comma = i + 1 < names.size() ? 1 : 0;
        if (i > 0) {
            const bool fits = column + 2 + item.size() + comma <= kWidth;
            list += fits ? ", " : ",\n" + std::string(indent, ' ');
            column = fits ? column + 2 : indent;
        }
        list += item;
        column += item.size();
    }
    return list;
}

std::string SchemaText::columnDefinitions(
    const schema::Table& table, const std::function<std::string(const schema::Column&)>& define) {
    std::string sql;
    for (const schema::Column& column : table.columns) {
        if (!sql.empty()) sql += ",\n";
        sql += "    " + define(column);
    }
    return sql;
}

std::string SchemaText::indexes(const schema::Table& table, SqlEngine engine) {
    std::string sql;
    for (const schema::Index& index : table.indexes)
        sql += fmt::format("CREATE INDEX {} ON {} ({});\n", identifier(index.name, engine),
                           identifier(table.name, engine), nameList(index.columns, engine, 0));
    return sql;
}

std::string SchemaText::createView(const schema::View& view, std::string_view condition,
                                   SqlEngine engine) {
    std::string sql =
        fmt::format("CREATE VIEW {} AS\nSELECT {}\nFROM {}", identifier(view.name, engine),
                    nameList(view.columns, engine, 7), identifier(view.table, engine));
    if (!condition.empty()) sql += fmt::format(" WHERE {}", condition);
    if (!view.order.empty())
        sql += " ORDER BY " +
               listed(view.order, [&](std::string_view c) { return identifier(c, engine); });
    return sql + ";\n";
}

std::string_view SchemaText::familyKey(const schema::Definition& definition,
                                       const schema::View& view) {
    for (const schema::Table& table : definition.tables)
        if (table.name == view.table && table.key.size() == 1) return table.key.front();
    throw DbError(fromUtf8(
        fmt::format("The view {} writes through to {}, which is no table of one key column.",
                    view.name, view.table)));
}

SchemaText::WriteThrough SchemaText::writeThrough(const schema::View& view, std::string_view key,
                                                  SqlEngine engine) {
    const auto name = [&](std::string_view column) { return identifier(column, engine); };
    const auto newValue = [&](std::string_view column) { return "NEW." + name(column); };
    const auto inserted = [&](std::string_view column) {
        if (column != view.condition.column || view.condition.value.empty())
            return newValue(column);
        return fmt::format("coalesce({}, {})", newValue(column), textLiteral(view.condition.value));
    };
    const auto assigned = [&](std::string_view column) {
        return name(column) + " = " + newValue(column);
    };
    const std::string table = name(view.table);
    const std::string byKey = fmt::format("WHERE {} = OLD.{}", name(key), name(key));
    return {fmt::format("INSERT INTO {} ({})\n    VALUES ({})", table, listed(view.columns, name),
                        listed(view.columns, inserted)),
            fmt::format("UPDATE {} SET {}\n    {}", table, listed(view.columns, assigned), byKey),
            fmt::format("DELETE FROM {} {}", table, byKey)};
}

std::string SchemaText::inserts(const schema::Data& data, SqlEngine engine) {
    std::string script = comment(data.comment);
    for (const schema::Rows& rows : data.rows) {
        script += '\n';
        script += comment(rows.comment);
        const std::string head = fmt::format("INSERT INTO {} (", identifier(rows.table, engine));
        script += head + nameList(rows.columns, engine, head.size()) + ")\nVALUES ";
        const std::size_t width = rows.columns.size();
        for (std::size_t at = 0; at < rows.values.size(); at += width) {
            if (at > 0) script += ",\n       ";
            script += fmt::format("({})", listed(rows.values.subspan(at, width), literal));
        }
        script += ";\n";
    }
    return script;
}

}  // namespace qxm
