#pragma once

#include <string>

#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitSpelling.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat {

// "; did you mean kg/Cubic m?" after the message of a unit the table does not hold; nothing
// for a unit it holds or one no name is close to.
inline std::string unitHint(const std::string& unit) {
    return qxm::toUtf8(qxm::unknownUnitHint(qxm::fromUtf8(unit)));
}

// The table's own name of an internal unit, for a message.
inline std::string internalSpelling(std::wstring_view internalUnit) {
    return qxm::toUtf8(std::wstring(qxm::internalUnitSpelling(internalUnit)));
}

}  // namespace qxmat
