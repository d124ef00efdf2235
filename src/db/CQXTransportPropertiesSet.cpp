#include "qxmaterial/db/CQXTransportPropertiesSet.h"

#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm {
namespace {

using V = TransportValues;
using Table = PropertyRowTable<V>;

// Table order is the order of reading, writing and deleting. The defaults of the
// correlations are those of loading a component; they apply only in
// ConvertUserToInternalUnits, as do the conversions of the constant values.
const Table& transportTable() {
    static const Table table = [] {
        using namespace property;
        using enum Conversion;
        namespace units = defaults::units;
        constexpr RowColumn kUnit = RowColumn::ValueUOM;
        Table::Builder b;
        b.number(kFixedViscosity, QXM_RECORD_FIELD(ConstViscosity),
                 QXM_RECORD_FIELD(ConstViscosityUOM), ToInternal, L"Pa s");
        b.parameterSet(kLiquidViscosityParameters, QXM_RECORD_FIELD(MuLParam),
                       defaults::kSevenParameters, kLiquidViscosityUnits, QXM_RECORD_FIELD(MuLUOM),
                       kUnit, units::kViscosity);
        b.parameterSet(kVaporViscosityParameters, QXM_RECORD_FIELD(MuVParam),
                       defaults::kSevenParameters, kVaporViscosityUnits, QXM_RECORD_FIELD(MuVUOM),
                       kUnit, units::kViscosity);
        b.parameterSet(kLiquidThermalConductivityParameters, QXM_RECORD_FIELD(KLParam),
                       defaults::kSevenParameters, kLiquidThermalConductivityUnits,
                       QXM_RECORD_FIELD(KLUOM), kUnit, units::kThermalConductivity);
        b.parameterSet(kVaporThermalConductivityParameters, QXM_RECORD_FIELD(KVParam),
                       defaults::kSevenParameters, kVaporThermalConductivityUnits,
                       QXM_RECORD_FIELD(KVUOM), kUnit, units::kThermalConductivity);
        b.parameterSet(kSurfaceTensionParameters, QXM_RECORD_FIELD(SurfTensParam), {},
                       kSurfaceTensionUnits, QXM_RECORD_FIELD(SurfTensUOM), kUnit, {});
        b.number(kFixedThermalConductivity, QXM_RECORD_FIELD(ConstThermalConductivity),
                 QXM_RECORD_FIELD(ConstThermalConductivityUOM), ToInternal, L"W/m-K");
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
