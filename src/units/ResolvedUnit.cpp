#include "qxmaterial/units/ResolvedUnit.h"

#include "UnitNames.h"

namespace qxm {

ResolvedUnit::ResolvedUnit(std::wstring name)
    : name_(std::move(name)),
      passesToInternal_(units::passesThroughToInternal(name_)),
      unchangedToUser_(units::passesThroughToUser(name_)) {
    if (passesToInternal_ && unchangedToUser_) return;
    const std::optional<units::RowScale> row = units::findScale(name_);
    if (!row) return;
    found_ = true;
    row_ = *row;
    // Skipping the arithmetic of a row that changes nothing is the hot path of "K" and "Pa".
    unchangedToUser_ = unchangedToUser_ || units::leavesUserValues(row_);
}

}  // namespace qxm
