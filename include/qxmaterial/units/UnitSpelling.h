#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "qxmaterial/export.h"

// How users write units, against the spellings the unit table holds.
namespace qxm {

// The table's names closest to a name it does not hold, best first, at most `most`: the
// names that read the same once case, separators, "m3" for "Cubic m", "mol" for "mole",
// a "deg" before a temperature and "watt" for "W" are set aside; then those that differ only
// by an SI prefix (k, g, m, mega: "J/mol-K" and "J/kmole-K"); then those a few edits away.
// Nothing for a name too far from every row.
QXM_API std::vector<std::wstring_view> closestUnitNames(std::wstring_view name,
                                                        std::size_t most = 3);

// "did you mean kg/Cubic m?" (or "did you mean g/cc or g/ml?"), empty when no name is close.
QXM_API std::wstring unitSuggestion(std::wstring_view name);

// "; did you mean kg/Cubic m?", to follow a message about a unit: empty for a name the table
// holds and for one no name is close to. Every message about an unknown unit ends with it.
QXM_API std::wstring unknownUnitHint(std::wstring_view name);

// The table's own name of a dimension's internal unit ("J/kmole-K" for "J/kmol-K"): the
// first row of that internal unit that converts with a factor of 1 and no offset, preferring
// one without a change of basis; the internal unit itself when no row does.
QXM_API std::wstring_view internalUnitSpelling(std::wstring_view internalUnit);

}  // namespace qxm
