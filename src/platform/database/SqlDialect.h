#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/platform/SqlEngine.h"

namespace qxm {

class Connection;

// How one engine spells what the record sets write: quoted names, parameters, the filters'
// LIKE, an upsert, the row identity and LIMIT. The layer's statements are built with it in
// the engine's own text, so that a statement is prepared as it stands and never translated.
// Both engines take double-quoted names, row values and LIMIT; they differ in the parameters
// ("?" in SQLite, "$1", "$2", ... on the server), in LIKE and in the upsert.
class SqlDialect {
public:
    static const SqlDialect& of(SqlEngine engine);
    static const SqlDialect& of(const Connection& connection);

    SqlEngine engine() const { return engine_; }

    // name as a double-quoted identifier, a quote inside it doubled.
    std::string quoted(std::wstring_view name) const;
    // The hidden row identity of a table that has no key of its own.
    std::string_view rowIdentity() const { return "rowid"; }
    // A statement of the library's, written with "?" for each parameter, in the engine's
    // text: on the server each "?" becomes the next "$n" ("?NNN" becomes "$NNN"). Strings,
    // quoted names and comments are passed over; nothing else is read.
    std::string statement(std::string_view sql) const;
    // "value LIKE pattern" as filters mean it: ASCII letters compare without regard to
    // case, and no character escapes a wildcard.
    std::string like(std::string_view value, std::string_view pattern, bool negated) const;
    // " LIMIT rows".
    std::string limit(std::size_t rows) const;
    // An INSERT of columns (quoted names, "?" for each value) that replaces the values of
    // the row with the same key (a subset of columns) when there is one.
    std::string upsert(std::string_view table, const std::vector<std::string>& columns,
                       const std::vector<std::string>& key) const;

private:
    explicit SqlDialect(SqlEngine engine) : engine_(engine) {}

    SqlEngine engine_;
};

}  // namespace qxm
