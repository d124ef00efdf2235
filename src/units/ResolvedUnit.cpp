#include "qxmaterial/units/ResolvedUnit.h"

#include <cmath>

#include "UnitNames.h"

namespace qxm {

ResolvedUnit::ResolvedUnit(std::wstring name)
    : name_(std::move(name)),
      passesToInternal_(units::passesThroughToInternal(name_)),
      unchangedToUser_(units::passesThroughToUser(name_)) {
    if (passesToInternal_ && unchangedToUser_) return;
    const UnitRow* row = UnitTable::instance().find(name_);
    if (!row) return;
    found_ = true;
    factor_ = row->factor;
    offset_ = row->offset;
    type_ = row->type;
    gauge_ = row->gauge;
    // x - (+0) is x for every x, -0 included; x - (-0) is not.
    hasOffset_ = gauge_ || offset_ != 0 || std::signbit(offset_);
    scales_ = factor_ != 1;
    const bool changesBasis = type_ == kMassToMolar || type_ == kVolumeToMolar ||
                              type_ == kPerMassToPerMole || type_ == kPerVolumeToPerMole;
    unchangedToUser_ = unchangedToUser_ || (!changesBasis && !hasOffset_ && !scales_);
}

double ResolvedUnit::unknownToInternal(double value) const {
    units::showUnknownUnit(L"user units to internal", name_);
    return value;
}

double ResolvedUnit::unknownToUser() const {
    units::showUnknownUnit(L"internal units to user", name_);
    return 0.0;
}

}  // namespace qxm
