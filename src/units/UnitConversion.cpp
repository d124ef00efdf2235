#include "qxmaterial/units/UnitConversion.h"

#include "UnitNames.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/units/UnitTable.h"

// The conversions by name: the row is looked up at every call and the arithmetic is written
// out in full. ResolvedUnit, which keeps the row, must give the same results to the last bit.
namespace {

double offsetOf(const qxm::UnitRow& row) {
    return row.gauge ? currentAtmosphericPressure() : row.offset;
}

}  // namespace

double UserToInternal(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet || qxm::units::passesThroughToInternal(unit)) return value;
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row) {
        qxm::units::showUnknownUnit(L"user units to internal", unit);
        return value;
    }
    return qxm::toMolarBasis(row->type, row->factor * value + offsetOf(*row), mw, density);
}

double InternalToUser(const std::wstring& unit, double value, double mw, double density) {
    if (value == qxm::kNotSet) return 0.0;
    if (qxm::units::passesThroughToUser(unit)) return value;
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row) {
        qxm::units::showUnknownUnit(L"internal units to user", unit);
        return 0.0;
    }
    return (qxm::fromMolarBasis(row->type, value, mw, density) - offsetOf(*row)) / row->factor;
}
