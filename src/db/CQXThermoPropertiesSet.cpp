#include "qxmaterial/db/CQXThermoPropertiesSet.h"

#include "PropertyFieldTable.h"

namespace qxm {
namespace {

using V = ThermoValues;
using Table = PropertyRowTable<V>;

// Table order is the order of the field list. Its defaults and conversions apply only in
// ConvertUserToInternalUnits.
const Table& thermoTable() {
    static const Table table = [] {
        Table::Builder b;
        QXM_THERMO_FIELDS(QXM_FIELD_ENTRY)
        return Table(std::move(b));
    }();
    return table;
}

}  // namespace

template <>
struct RecordRows<CQXThermoPropertiesSet>
    : PropertyRowsOnly<CQXThermoPropSubClass, ThermoValues, thermoTable> {};

template class PropertyRecordFamily<CQXThermoPropertiesSet, CQXThermoPropSubClass, ThermoValues>;

}  // namespace qxm

CQXThermoPropSubClass::~CQXThermoPropSubClass() = default;

QXM_DEFINE_RECORD_SINGLETON(CQXThermoPropertiesSet)

void CQXThermoPropertiesSet::ClearLocalValues() {
    clearValuesKeepingComponent();
}

void CQXThermoPropertiesSet::ConvertUserToInternalUnits(double molecularWeight) {
    for (CQXThermoPropSubClass& row : rows) {
        qxm::thermoTable().convertToInternal(row, molecularWeight);
        qxm::thermoTable().fillDefaults(row);
    }
    setCurrent();
}
