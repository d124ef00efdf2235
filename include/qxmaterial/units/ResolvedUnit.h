#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/entry/ProjectContext.h"
#include "qxmaterial/export.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxm {

// What a conversion through one unit name needs of the name's row of the unit table, found
// once: converting is then the arithmetic alone. The name itself is given again to convert,
// for the message of a name that is not in the table.
class QXM_API UnitResolution {
public:
    // The empty name: every value passes through.
    UnitResolution() = default;
    static UnitResolution of(std::wstring_view name);

    // UserToInternal(name, value, mw, density).
    double toInternal(double value, double mw, double density, std::wstring_view name) const {
        if (value == kNotSet || passesToInternal_) return value;
        if (!found_) return unknownToInternal(value, name);
        return toMolarBasis(factor_ * value + offset(), mw, density);
    }

    // InternalToUser(name, value, mw, density).
    double toUser(double value, double mw, double density, std::wstring_view name) const {
        if (value == kNotSet) return 0.0;
        if (passesToUser_) return value;
        if (!found_) return unknownToUser(name);
        return (fromMolarBasis(value, mw, density) - offset()) / factor_;
    }

private:
    // Gauge rows are relative to the atmosphere of the moment.
    double offset() const { return gauge_ ? currentAtmosphericPressure() : offset_; }

    double toMolarBasis(double x, double mw, double density) const {
        switch (type_) {
            case kMassToMolar:
                return mw > 0 ? x / mw : x;
            case kNoBasisChange:
                return x;
            case kVolumeToMolar:
                return density > 0 ? x * density : x;
            case kPerMassToPerMole:
                return mw > 0 ? x * mw : x;
            case kPerVolumeToPerMole:
                return density > 0 ? x / density : x;
        }
        return x;
    }

    double fromMolarBasis(double d, double mw, double density) const {
        switch (type_) {
            case kMassToMolar:
                return mw != 0 ? d * mw : d;
            case kNoBasisChange:
                return d;
            case kVolumeToMolar:
                return density != 0 ? d / density : d;
            case kPerMassToPerMole:
                return mw != 0 ? d / mw : d;
            case kPerVolumeToPerMole:
                return density != 0 ? d * density : d;
        }
        return d;
    }

    // Each shows the message of a name that is not in the table and gives the value that
    // its direction leaves.
    static double unknownToInternal(double value, std::wstring_view name);
    static double unknownToUser(std::wstring_view name);

    double factor_ = 1;
    double offset_ = 0;
    UnitType type_ = kNoBasisChange;
    bool gauge_ = false;
    bool found_ = false;
    bool passesToInternal_ = true;
    bool passesToUser_ = true;
};

// A unit name with its row of the unit table, found when the name is given: conversions
// through it give the results of UserToInternal and InternalToUser to the last bit without
// looking the name up. Gauge rows still read the host's atmospheric pressure at each
// conversion, and a name that is not in the table is still shown at each conversion.
class ResolvedUnit {
public:
    ResolvedUnit() = default;
    explicit ResolvedUnit(std::wstring name)
        : name_(std::move(name)), resolution_(UnitResolution::of(name_)) {}

    const std::wstring& name() const { return name_; }

    double toInternal(double value, double mw, double density) const {
        return resolution_.toInternal(value, mw, density, name_);
    }
    double toUser(double value, double mw, double density) const {
        return resolution_.toUser(value, mw, density, name_);
    }

private:
    std::wstring name_;
    UnitResolution resolution_;
};

}  // namespace qxm
