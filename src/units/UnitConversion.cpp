#include "qxmaterial/units/UnitConversion.h"

#include "UnitNames.h"
#include "qxmaterial/units/ConversionKernel.h"

// The conversions by name: the row is looked up at each call that needs it.
namespace {

auto rowOf(const std::wstring& unit) {
    return [&unit] { return qxm::units::findScale(unit); };
}

}  // namespace

double UserToInternal(const std::wstring& unit, double value, double mw, double density) {
    return qxm::units::toInternal(unit, qxm::units::passesThroughToInternal(unit), rowOf(unit),
                                  value, mw, density);
}

double InternalToUser(const std::wstring& unit, double value, double mw, double density) {
    return qxm::units::toUser(unit, qxm::units::passesThroughToUser(unit), rowOf(unit), value, mw,
                              density);
}
