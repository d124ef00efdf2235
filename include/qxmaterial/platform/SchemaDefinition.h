#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qxm::schema {

// A database schema as plain data, with no SQL in it: each engine's writer (SchemaScript)
// makes its own DDL from the same definition. Names are identifiers of the program, never
// outside input. A comment is one or more lines of text, written before its object.

// The logical type of a column, and the type the layer reports for it ("INTEGER", "REAL",
// "VARCHAR(255)", as GetFieldType gives it on every engine).
enum class Type {
    Integer,  // a 32-bit signed identifier or integer
    Real,     // a double
    Text,     // UTF-8 text, of at most length characters where a length is given
};

struct Column {
    std::string_view name;
    Type type;
    int length = 0;  // a text's declared length, 0 for none
    bool notNull = false;
};

// How the rows of a table are found again.
enum class RowIdentity {
    // The one integer key column: a new row without a key takes the largest key + 1.
    IntegerKey,
    // The one integer key column, assigned by the database and never reused, not even after
    // the row with the largest key is deleted.
    NeverReusedKey,
    // The primary key alone (several columns; in SQLite WITHOUT ROWID).
    PrimaryKey,
    // No key: the engine's own row identity, a column named "rowid" on every engine.
    Implicit,
};

struct Index {
    std::string_view name;
    std::span<const std::string_view> columns;
};

struct Table {
    std::string_view name;
    std::string_view comment;
    std::span<const Column> columns;
    RowIdentity identity;
    // The key columns, in key order: the one key column of an integer key, none when the
    // identity is implicit.
    std::span<const std::string_view> key;
    std::span<const Index> indexes;
};

// A view's rows: those whose column equals the value, ignoring the case of ASCII letters
// (as SQLite's NOCASE does). An empty column is no condition.
struct Condition {
    std::string_view column;
    std::string_view value;
};

// A view reads columns of one table, in the order given. The views that write through
// form their table's write-through family: an insert, update or delete on one of them does
// the same on the table, row by the table's key; an insert that leaves the condition's
// column null gives it the view's value, so that the new row is one of the view's rows.
struct View {
    std::string_view name;
    std::string_view comment;
    std::string_view table;
    std::span<const std::string_view> columns;
    Condition condition;
    std::span<const std::string_view> order;
    bool writesThrough = false;
};

// The schema of one kind of database: tables first, then views, then the write-through
// triggers, each engine's own.
struct Definition {
    std::string_view comment;  // the head of the script
    std::span<const Table> tables;
    std::span<const View> views;
    std::string_view writeThroughComment;  // before the triggers, when there are any
};

// A value of a row of data. A real keeps its decimal spelling as written, so that every
// engine reads the same literal (and rounds it as it reads literals).
struct Value {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    std::string_view text;  // a real's decimal spelling, or a text
};

constexpr Value null() {
    return {};
}
constexpr Value integer(std::int64_t value) {
    return {Value::Kind::Integer, value, {}};
}
constexpr Value real(std::string_view decimal) {
    return {Value::Kind::Real, 0, decimal};
}
constexpr Value text(std::string_view value) {
    return {Value::Kind::Text, 0, value};
}

// Rows of one table, the values row after row, one for each of the columns named.
struct Rows {
    std::string_view comment;
    std::string_view table;
    std::span<const std::string_view> columns;
    std::span<const Value> values;
};

// Rows to load after a schema, in order.
struct Data {
    std::string_view comment;  // the head of the script
    std::span<const Rows> rows;
};

// Whether column is one of the table's key columns.
constexpr bool isKey(const Table& table, std::string_view column) {
    for (std::string_view key : table.key)
        if (key == column) return true;
    return false;
}

}  // namespace qxm::schema
