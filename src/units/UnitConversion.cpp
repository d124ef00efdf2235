#include "qxmaterial/units/UnitConversion.h"

#include <string_view>

#include "qxmaterial/entry/ProjectContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitTable.h"

namespace {

using namespace std::string_view_literals;

// Names that are not units but pass a value through unchanged.
constexpr std::wstring_view kVesselVolume = L"Vessel-Volume"sv;
constexpr std::wstring_view kBedVolume = L"Bed Volume"sv;
constexpr std::wstring_view kPercentOfMaximum = L"% max"sv;

bool is(const std::wstring& unit, std::wstring_view name) {
    return unit.size() == name.size() && qxm::equalsNoCase(unit, name);
}

bool passesThroughToInternal(const std::wstring& unit) {
    return unit.empty() || is(unit, kVesselVolume) || is(unit, kBedVolume) ||
           is(unit, kPercentOfMaximum);
}

bool passesThroughToUser(const std::wstring& unit) {
    return unit.empty() || is(unit, kVesselVolume);
}

double offsetOf(const qxm::UnitRow& row) {
    return row.gauge ? currentAtmosphericPressure() : row.offset;
}

double toMolarBasis(int type, double x, double mw, double density) {
    switch (type) {
        case qxm::kMassToMolar:
            return mw > 0 ? x / mw : x;
        case qxm::kVolumeToMolar:
            return density > 0 ? x * density : x;
        case qxm::kPerMassToPerMole:
            return mw > 0 ? x * mw : x;
        case qxm::kPerVolumeToPerMole:
            return density > 0 ? x / density : x;
        default:
            return x;
    }
}

double fromMolarBasis(int type, double d, double mw, double density) {
    switch (type) {
        case qxm::kMassToMolar:
            return mw != 0 ? d * mw : d;
        case qxm::kVolumeToMolar:
            return density != 0 ? d / density : d;
        case qxm::kPerMassToPerMole:
            return mw != 0 ? d / mw : d;
        case qxm::kPerVolumeToPerMole:
            return density != 0 ? d * density : d;
        default:
            return d;
    }
}

void showUnknownUnit(const wchar_t* direction, const std::wstring& unit) {
    qxm::showMessage(std::wstring(L"Could not convert ") + direction +
                     L" units.  Unit String = \"" + unit + L"\"");
}

}  // namespace

double UserToInternal(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet || passesThroughToInternal(unit)) return value;
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row) {
        showUnknownUnit(L"user units to internal", unit);
        return value;
    }
    return toMolarBasis(row->type, row->factor * value + offsetOf(*row), mw, density);
}

double InternalToUser(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet) return 0.0;
    if (passesThroughToUser(unit)) return value;
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row) {
        showUnknownUnit(L"internal units to user", unit);
        return 0.0;
    }
    return (fromMolarBasis(row->type, value, mw, density) - offsetOf(*row)) / row->factor;
}
