#pragma once

#include <span>
#include <string_view>

#include "qxmaterial/db/DatabaseSchema.h"

namespace qxm::schema {

// Views that SQL clients and record sets write through: an insert, update or delete on one
// of them does the same on the family's table, row by key. The definitions are names and
// values only, no SQL, so that each engine's triggers are generated from the same data.
struct WriteThroughView {
    std::string_view name;
    // The value an insert gives the family's defaulted column when the new row leaves it
    // null; empty for none.
    std::string_view insertDefault;
};

struct WriteThroughFamily {
    std::string_view table;
    std::string_view key;
    std::span<const std::string_view> columns;  // every written column, the key included
    std::string_view defaultedColumn;
    std::span<const WriteThroughView> views;
};

// The write-through families of a kind of database (the views themselves are in its
// schema file).
std::span<const WriteThroughFamily> writeThroughFamilies(DatabaseKind kind);

}  // namespace qxm::schema
