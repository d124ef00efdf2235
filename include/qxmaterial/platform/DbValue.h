#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qxm {

// One column value as the engine stores it: null, an integer, a double or a text (UTF-8).
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The key values of one row; a bookmark of a record set.
using DbKey = std::vector<DbValue>;

inline bool isNull(const DbValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

}  // namespace qxm
