#pragma once

#include <string>

#include "qxmaterial/export.h"
#include "qxmaterial/units/ConversionKernel.h"

namespace qxm {

// A unit name with its row of the unit table, found once when the name is given: converting
// through it is UserToInternal and InternalToUser without the lookup, the same kernel with the
// same results to the last bit. Gauge rows still read the host's atmospheric pressure at each
// conversion, and a name that is not in the table is still shown whenever a value is
// converted.
class QXM_API ResolvedUnit {
public:
    // The empty name: every value passes through.
    ResolvedUnit() = default;
    explicit ResolvedUnit(std::wstring name);

    const std::wstring& name() const { return name_; }

    // UserToInternal(name(), value, mw, density).
    double toInternal(double value, double mw, double density) const {
        return units::toInternal(
            name_, passesToInternal_, [this] { return keptRow(); }, value, mw, density);
    }

    // InternalToUser(name(), value, mw, density).
    double toUser(double value, double mw, double density) const {
        return units::toUser(
            name_, unchangedToUser_, [this] { return keptRow(); }, value, mw, density);
    }

    // What the two conversions do, for a caller that reduces them to their arithmetic: the row
    // (null for a name that passes through both ways or is not in the table), and whether each
    // direction gives values back unchanged.
    const units::RowScale* row() const { return keptRow(); }
    bool passesToInternal() const { return passesToInternal_; }
    bool unchangedToUser() const { return unchangedToUser_; }

private:
    const units::RowScale* keptRow() const { return found_ ? &row_ : nullptr; }

    std::wstring name_;
    units::RowScale row_;
    bool found_ = false;
    bool passesToInternal_ = true;
    bool unchangedToUser_ = true;  // the name passes through, or the row changes nothing
};

}  // namespace qxm
