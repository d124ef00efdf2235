#include "qxmaterial/units/UnitConversion.h"

#include "qxmaterial/units/ResolvedUnit.h"

// Each call finds the unit's row again; a caller that converts through one unit many times
// keeps a ResolvedUnit instead.
double UserToInternal(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet) return value;
    return qxm::UnitResolution::of(unit).toInternal(value, mw, density, unit);
}

double InternalToUser(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet) return 0.0;
    return qxm::UnitResolution::of(unit).toUser(value, mw, density, unit);
}
