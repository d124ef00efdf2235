#pragma once

#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/export.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxm {

// A unit name with its row of the unit table, found once when the name is given: converting
// through it is the arithmetic of UserToInternal and InternalToUser alone, with their results
// to the last bit. Gauge rows still read the host's atmospheric pressure at each conversion,
// and a name that is not in the table is still shown whenever a value is converted.
class QXM_API ResolvedUnit {
public:
    // The empty name: every value passes through.
    ResolvedUnit() = default;
    explicit ResolvedUnit(std::wstring name);

    const std::wstring& name() const { return name_; }

    // UserToInternal(name(), value, mw, density).
    double toInternal(double value, double mw, double density) const {
        if (value == kNotSet || passesToInternal_) return value;
        if (!found_) return unknownToInternal(value);
        return toMolarBasis(type_, factor_ * value + offset(), mw, density);
    }

    // InternalToUser(name(), value, mw, density). Subtracting +0 and dividing by 1 leave every
    // value as it is, so they are skipped ("K" and "Pa" skip all of the arithmetic).
    double toUser(double value, double mw, double density) const {
        if (value == kNotSet) return 0.0;
        if (unchangedToUser_) return value;
        if (!found_) return unknownToUser();
        double d = fromMolarBasis(type_, value, mw, density);
        if (hasOffset_) d -= offset();
        return scales_ ? d / factor_ : d;
    }

private:
    // Gauge rows are relative to the atmosphere of the moment.
    double offset() const { return gauge_ ? currentAtmosphericPressure() : offset_; }

    // Each shows the message of a name that is not in the table and gives the value its
    // direction leaves.
    double unknownToInternal(double value) const;
    double unknownToUser() const;

    std::wstring name_;
    double factor_ = 1;
    double offset_ = 0;
    int type_ = kNoBasisChange;
    bool gauge_ = false;
    bool found_ = false;
    bool passesToInternal_ = true;
    bool unchangedToUser_ = true;  // the name passes through, or the row changes nothing
    bool hasOffset_ = false;       // an offset other than +0, or the atmosphere
    bool scales_ = false;          // a factor other than 1
};

}  // namespace qxm
