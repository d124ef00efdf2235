#include "qxmaterial/units/ResolvedUnit.h"

#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using namespace std::string_view_literals;

// Names that are not units but pass a value through unchanged.
constexpr std::wstring_view kVesselVolume = L"Vessel-Volume"sv;
constexpr std::wstring_view kBedVolume = L"Bed Volume"sv;
constexpr std::wstring_view kPercentOfMaximum = L"% max"sv;

bool is(std::wstring_view unit, std::wstring_view name) {
    return unit.size() == name.size() && equalsNoCase(unit, name);
}

// "Bed Volume" and "% max" pass through only on the way in: on the way out "Bed Volume" is
// the table's "bed volume", and "% max" is no unit.
bool passesThroughToUser(std::wstring_view unit) {
    return unit.empty() || is(unit, kVesselVolume);
}

bool passesThroughToInternal(std::wstring_view unit) {
    return passesThroughToUser(unit) || is(unit, kBedVolume) || is(unit, kPercentOfMaximum);
}

void showUnknownUnit(const wchar_t* direction, std::wstring_view unit) {
    showMessage(std::wstring(L"Could not convert ") + direction + L" units.  Unit String = \"" +
                std::wstring(unit) + L"\"");
}

}  // namespace

UnitResolution UnitResolution::of(std::wstring_view name) {
    UnitResolution resolution;
    resolution.passesToInternal_ = passesThroughToInternal(name);
    resolution.passesToUser_ = passesThroughToUser(name);
    if (resolution.passesToInternal_ && resolution.passesToUser_) return resolution;
    if (const UnitRow* row = UnitTable::instance().find(name)) {
        resolution.factor_ = row->factor;
        resolution.offset_ = row->offset;
        resolution.type_ = static_cast<UnitType>(row->type);
        resolution.gauge_ = row->gauge;
        resolution.found_ = true;
    }
    return resolution;
}

double UnitResolution::unknownToInternal(double value, std::wstring_view name) {
    showUnknownUnit(L"user units to internal", name);
    return value;
}

double UnitResolution::unknownToUser(std::wstring_view name) {
    showUnknownUnit(L"internal units to user", name);
    return 0.0;
}

}  // namespace qxm
