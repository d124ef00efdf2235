#include "qxmaterial/db/CQXTransportPropertiesSet.h"

#include "PropertyFieldTable.h"

namespace qxm {
namespace {

using V = TransportValues;
using Table = PropertyRowTable<V>;

// Table order is the order of the field list. Its defaults and conversions apply only in
// ConvertUserToInternalUnits.
const Table& transportTable() {
    static const Table table = [] {
        Table::Builder b;
        QXM_TRANSPORT_FIELDS(QXM_FIELD_ENTRY)
        return Table(std::move(b));
    }();
    return table;
}

}  // namespace

template <>
struct RecordRows<CQXTransportPropertiesSet>
    : PropertyRowsOnly<CQXTransportPropSubClass, TransportValues, transportTable> {};

template class PropertyRecordFamily<CQXTransportPropertiesSet, CQXTransportPropSubClass,
                                    TransportValues>;

}  // namespace qxm

CQXTransportPropSubClass::~CQXTransportPropSubClass() = default;

QXM_DEFINE_RECORD_SINGLETON(CQXTransportPropertiesSet)

void CQXTransportPropertiesSet::ClearLocalValues() {
    clearValuesKeepingComponent();
}

void CQXTransportPropertiesSet::ConvertUserToInternalUnits() {
    for (CQXTransportPropSubClass& row : rows) {
        qxm::transportTable().convertToInternal(row, 1);
        qxm::transportTable().fillDefaults(row);
    }
    setCurrent();
}
