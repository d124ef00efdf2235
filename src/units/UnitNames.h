#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/platform/WideString.h"

// How a unit name is taken before its row is looked for: the names that pass a value through
// unchanged.
namespace qxm::units {

using namespace std::string_view_literals;

inline bool isName(std::wstring_view unit, std::wstring_view name) {
    return unit.size() == name.size() && equalsNoCase(unit, name);
}

inline bool passesThroughToUser(std::wstring_view unit) {
    return unit.empty() || isName(unit, L"Vessel-Volume"sv);
}

// "Bed Volume" and "% max" pass through only on the way in: on the way out "Bed Volume" is
// the table's "bed volume", and "% max" is no unit.
inline bool passesThroughToInternal(std::wstring_view unit) {
    return passesThroughToUser(unit) || isName(unit, L"Bed Volume"sv) || isName(unit, L"% max"sv);
}

}  // namespace qxm::units
