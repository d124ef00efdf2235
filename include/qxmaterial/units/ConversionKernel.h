#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/UnitTable.h"

// The arithmetic of a unit conversion and the rules around it, written once:
// UserToInternal and InternalToUser look the row up at each call, ResolvedUnit keeps it.
namespace qxm::units {

// The numbers of a row that a conversion uses, with what it can skip: subtracting +0 and
// dividing by 1 leave every value as it is (x - (+0) is x, -0 included; x - (-0) is not).
struct RowScale {
    double factor = 1;
    double offset = 0;  // gauge rows use the atmosphere of the moment in its place
    int type = kNoBasisChange;
    bool gauge = false;
    bool subtractsOffset = false;  // an offset other than +0, or the atmosphere
    bool scales = false;           // a factor other than 1
};

inline RowScale scaleOf(const UnitRow& row) {
    return {row.factor,
            row.offset,
            row.type,
            row.gauge,
            row.gauge || std::bit_cast<std::uint64_t>(row.offset) != 0,
            row.factor != 1};
}

inline std::optional<RowScale> findScale(std::wstring_view name) {
    const UnitRow* row = UnitTable::instance().find(name);
    if (!row) return std::nullopt;
    return scaleOf(*row);
}

// The basis change of a row's type, user to internal, after scaling: the molecular weight and
// the molar density apply when they are > 0.
inline double toMolarBasis(int type, double x, double mw, double density) {
    switch (type) {
        case kMassToMolar:
            return mw > 0 ? x / mw : x;
        case kVolumeToMolar:
            return density > 0 ? x * density : x;
        case kPerMassToPerMole:
            return mw > 0 ? x * mw : x;
        case kPerVolumeToPerMole:
            return density > 0 ? x / density : x;
        default:
            return x;
    }
}

// Internal to user, before the offset and factor: they apply when they are not 0.
inline double fromMolarBasis(int type, double d, double mw, double density) {
    switch (type) {
        case kMassToMolar:
            return mw != 0 ? d * mw : d;
        case kVolumeToMolar:
            return density != 0 ? d / density : d;
        case kPerMassToPerMole:
            return mw != 0 ? d / mw : d;
        case kPerVolumeToPerMole:
            return density != 0 ? d * density : d;
        default:
            return d;
    }
}

inline bool changesBasis(int type) {
    return type == kMassToMolar || type == kVolumeToMolar || type == kPerMassToPerMole ||
           type == kPerVolumeToPerMole;
}

// Gauge rows are relative to the atmosphere of the moment.
inline double offsetOf(const RowScale& row) {
    return row.gauge ? currentAtmosphericPressure() : row.offset;
}

// A row whose conversion to user units gives every value back ("K", "Pa").
inline bool leavesUserValues(const RowScale& row) {
    return !changesBasis(row.type) && !row.subtractsOffset && !row.scales;
}

inline double scaledToInternal(const RowScale& row, double value, double mw, double density) {
    return toMolarBasis(row.type, row.factor * value + offsetOf(row), mw, density);
}

inline double scaledToUser(const RowScale& row, double value, double mw, double density) {
    double d = fromMolarBasis(row.type, value, mw, density);
    if (row.subtractsOffset) d -= offsetOf(row);
    return row.scales ? d / row.factor : d;
}

// Each shows the message of a name that is not in the table and gives the value its
// direction leaves.
QXM_API double unknownToInternal(const std::wstring& name, double value);
QXM_API double unknownToUser(const std::wstring& name);

// User to internal units: the not-set value and a name that passes through come back as they
// are. findRow() gives the name's row (a pointer or an optional), or nothing for a name the
// table does not hold; it is asked only when the value needs the row.
template <class FindRow>
double toInternal(const std::wstring& name, bool passesThrough, FindRow findRow, double value,
                  double mw, double density) {
    if (value == kNotSet || passesThrough) return value;
    const auto row = findRow();
    return row ? scaledToInternal(*row, value, mw, density) : unknownToInternal(name, value);
}

// Internal to user units: the not-set value becomes 0, a name that passes through gives the
// value back, and an unknown name gives 0.
template <class FindRow>
double toUser(const std::wstring& name, bool passesThrough, FindRow findRow, double value,
              double mw, double density) {
    if (value == kNotSet) return 0.0;
    if (passesThrough) return value;
    const auto row = findRow();
    return row ? scaledToUser(*row, value, mw, density) : unknownToUser(name);
}

}  // namespace qxm::units
