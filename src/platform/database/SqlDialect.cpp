/*
 * Spells statements for the two engines. SQLite's text passes through unchanged, while the
 * server's goes through a small scanner that copies strings, quoted names and comments whole and
 * renumbers the "?" between them. The builders for LIKE, LIMIT and the upsert only join pieces of
 * SQL they are given, without quoting or checking them. The two dialect objects hold nothing but
 * their engine, so they are shared by all callers.
 */
#include "SqlDialect.h"

#include <algorithm>
#include <charconv>

#include "Connection.h"
#include "SourceInfo.h"

namespace qxm {
namespace {

// The end of the quoted text that begins at start (a quote written twice stands for one);
// the end of sql when it is not closed.
std::size_t afterQuoted(std::string_view sql, std::size_t start) {
    const char quote = sql[start];
    for (std::size_t i = start + 1; i < sql.size(); ++i) {
        if (sql[i] != quote) continue;
        // In 'it''s' the first inner quote is followed by another, so both are skipped and the
        // text ends after the last one.
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

std::size_t afterComment(std::string_view sql, std::size_t start) {
    if (sql[start] == '-') {
        const std::size_t newline = sql.find('\n', start);
        return newline == std::string_view::npos ? sql.size() : newline;
    }
    const std::size_t close = sql.find("*/", start + 2);
    return close == std::string_view::npos ? sql.size() : close + 2;
}

bool beginsComment(std::string_view sql, std::size_t at) {
    return at + 1 < sql.size() &&
           ((sql[at] == '-' && sql[at + 1] == '-') || (sql[at] == '/' && sql[at + 1] == '*'));
}

// "?" as the server's "$n": the number after the largest so far, as SQLite counts them.
std::string numberedParameters(std::string_view sql) {
    std::string out;
    // Each "?" grows by at least one character, so some room is added up front.
    out.reserve(sql.size() + sql.size() / 8);
    int largest = 0;
    std::size_t at = 0;
    while (at < sql.size()) {
        const std::size_t special = std::min(sql.find_first_of("'\"-/?", at), sql.size());
        out.append(sql.substr(at, special - at));
        at = special;
        if (at == sql.size()) break;
        // A lone "-" or "/" is an operator; it keeps this end and is copied as one character.
        std::size_t end = at + 1;
        if (sql[at] == '\'' || sql[at] == '"') {
            end = afterQuoted(sql, at);
        } else if (beginsComment(sql, at)) {
            end = afterComment(sql, at);
        } else if (sql[at] == '?') {
            while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9') ++end;
            const std::string_view digits = sql.substr(at + 1, end - at - 1);
            int number = largest + 1;
            if (!digits.empty())
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // "?3 ?1 ?" becomes "$3 $1 $4": a smaller explicit number does not lower the count.
            largest = std::max(largest, number);
            out += '$';
            out += digits.empty() ? std::to_string(number) : std::string(digits);
            at = end;
            continue;
        }
        out.append(sql.substr(at, end - at));
        at = end;
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

}  // namespace

// The objects are made on first use and live until the program ends, so the reference may be kept.
const SqlDialect& SqlDialect::of(SqlEngine engine) {
    static const SqlDialect sqlite(SqlEngine::Sqlite);
    static const SqlDialect server(SqlEngine::PostgreSql);
    switch (engine) {
        case SqlEngine::Sqlite:
            return sqlite;
        case SqlEngine::PostgreSql:
            return server;
    }
    return sqlite;
}

const SqlDialect& SqlDialect::of(const Connection& connection) {
    return of(connection.engine());
}

std::string SqlDialect::quoted(std::wstring_view name) const {
    return SourceInfo::quoteIdentifier(name);
}

std::string SqlDialect::statement(std::string_view sql) const {
    if (engine_ == SqlEngine::PostgreSql) return numberedParameters(sql);
    return std::string(sql);
}

// With value "a", pattern "?" and negated set, SQLite gets "a NOT LIKE ?" and the server "a NOT
// ILIKE ? ESCAPE ''".
std::string SqlDialect::like(std::string_view value, std::string_view pattern, bool negated) const {
    std::string out(value);
    out += negated ? " NOT" : "";
    // SQLite's LIKE is the filters' own. The server's ILIKE ignores the case of ASCII letters
    // on texts that compare byte by byte, as the server's columns do, and escapes with "\"
    // unless told to escape with nothing.
    if (engine_ == SqlEngine::Sqlite) return out + " LIKE " + std::string(pattern);
    return out + " ILIKE " + std::string(pattern) + " ESCAPE ''";
}

std::string SqlDialect::limit(std::size_t rows) const {
    return " LIMIT " + std::to_string(rows);
}

// Values are bound in the order of columns. The text has "?" for both engines; statement() is what
// turns it into "$n".
std::string SqlDialect::upsert(std::string_view table, const std::vector<std::string>& columns,
                               const std::vector<std::string>& key) const {
    std::vector<std::string> parameters(columns.size(), "?");
    const std::string insert = " INTO " + std::string(table) + " (" + joined(columns) +
                               ") VALUES (" + joined(parameters) + ")";
    // SQLite finds the conflicting row through the table's own unique keys, so key is not used
    // here. REPLACE deletes that row first, so a column left out of columns gets its default.
    if (engine_ == SqlEngine::Sqlite) return "INSERT OR REPLACE" + insert;
    std::vector<std::string> assignments;
    // Key columns already match in the row found and need no assignment. Names are compared as
    // text, so key must be spelled and quoted exactly as in columns.
    for (const std::string& column : columns)
        if (std::find(key.begin(), key.end(), column) == key.end())
            assignments.push_back(column + " = EXCLUDED." + column);
    const std::string conflict = " ON CONFLICT (" + joined(key) + ")";
    // When every column belongs to the key there is nothing to update, and an empty SET list would
    // be a syntax error.
    if (assignments.empty()) return "INSERT" + insert + conflict + " DO NOTHING";
    // Columns "id" and "v" with key "id" end in: ON CONFLICT ("id") DO UPDATE SET "v" =
    // EXCLUDED."v".
    return "INSERT" + insert + conflict + " DO UPDATE SET " + joined(assignments);
}

}  // namespace qxm
