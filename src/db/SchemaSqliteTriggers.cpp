/*
 * Writes the SQL that lets rows be added, changed and deleted through views, which SQLite does not
 * allow without INSTEAD OF triggers. For each view, sqliteTriggers builds three statement bodies
 * on the family's one table and wraps each in a trigger.
 */
#include "SchemaSqliteTriggers.h"

#include <fmt/format.h>

namespace qxm::schema {
namespace {

// The names of the definitions are plain identifiers of the schema, never outside input.
std::string bracketed(std::string_view identifier) {
    return fmt::format("[{}]", identifier);
}

std::string textLiteral(std::string_view text) {
    // Inside a literal, SQL reads two quotes as one, so it's becomes 'it''s'.
    std::string literal = "'";
    for (char c : text) {
        if (c == '\'') literal += c;  // a quote is written twice
        literal += c;
    }
    return literal + "'";
}

// The family's columns, each written as item(column), separated by commas.
template <typename Item>
std::string listed(const WriteThroughFamily& family, Item item) {
    std::string list;
    for (std::string_view column : family.columns) {
        // The comma goes before every item but the first. INSERT calls this twice, for names and
        // for values, and both follow family.columns, so they pair up.
        if (!list.empty()) list += ", ";
        list += item(column);
    }
    return list;
}

std::string newValue(std::string_view column) {
    return "NEW." + bracketed(column);
}

// The trigger "<view>_<suffix>" that does body instead of event on the view.
std::string trigger(std::string_view view, std::string_view suffix, std::string_view event,
                    std::string_view body) {
    // Adds the semicolon that ends the body, so bodies come without one.
    return fmt::format("CREATE TRIGGER [{}_{}] INSTEAD OF {} ON {}\nBEGIN\n    {};\nEND;\n", view,
                       suffix, event, bracketed(view), body);
}

std::string insertBody(const WriteThroughFamily& family, const WriteThroughView& view) {
    const auto value = [&](std::string_view column) {
        if (column != family.defaultedColumn || view.insertDefault.empty()) return newValue(column);
        // An explicit value wins; only null is replaced by the view's default.
        return fmt::format("coalesce({}, {})", newValue(column), textLiteral(view.insertDefault));
    };
    return fmt::format("INSERT INTO {} ({})\n    VALUES ({})", bracketed(family.table),
                       listed(family, bracketed), listed(family, value));
}

std::string byKey(const WriteThroughFamily& family) {
    // Uses OLD, so an update that changes the key still finds its row.
    return fmt::format("WHERE {} = OLD.{}", bracketed(family.key), bracketed(family.key));
}

std::string updateBody(const WriteThroughFamily& family) {
    const auto assignment = [](std::string_view column) {
        return bracketed(column) + " = " + newValue(column);
    };
    return fmt::format("UPDATE {} SET {}\n    {}", bracketed(family.table),
                       listed(family, assignment), byKey(family));
}

std::string deleteBody(const WriteThroughFamily& family) {
    return fmt::format("DELETE FROM {} {}", bracketed(family.table), byKey(family));
}

}  // namespace

std::string sqliteTriggers(const WriteThroughFamily& family) {
    std::string script;
    // Only the insert body depends on the view; updates and deletes go by key alone. The view name
    // keeps the trigger names apart.
    for (const WriteThroughView& view : family.views) {
        script += trigger(view.name, "Insert", "INSERT", insertBody(family, view));
        script += trigger(view.name, "Update", "UPDATE", updateBody(family));
        script += trigger(view.name, "Delete", "DELETE", deleteBody(family));
    }
    return script;
}

}  // namespace qxm::schema
