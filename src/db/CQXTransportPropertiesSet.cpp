#include "qxmaterial/db/CQXTransportPropertiesSet.h"

#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm {
namespace {

using V = TransportValues;
using Table = PropertyRowTable<V>;

#define QXM_FIELD(Name) named<&V::Name>(L## #Name)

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
        b.number(kFixedViscosity, QXM_FIELD(ConstViscosity), QXM_FIELD(ConstViscosityUOM),
                 ToInternal);
        b.parameterSet(kLiquidViscosityParameters, QXM_FIELD(MuLParam), defaults::kSevenParameters,
                       kLiquidViscosityUnits, QXM_FIELD(MuLUOM), kUnit, units::kViscosity);
        b.parameterSet(kVaporViscosityParameters, QXM_FIELD(MuVParam), defaults::kSevenParameters,
                       kVaporViscosityUnits, QXM_FIELD(MuVUOM), kUnit, units::kViscosity);
        b.parameterSet(kLiquidThermalConductivityParameters, QXM_FIELD(KLParam),
                       defaults::kSevenParameters, kLiquidThermalConductivityUnits,
                       QXM_FIELD(KLUOM), kUnit, units::kThermalConductivity);
        b.parameterSet(kVaporThermalConductivityParameters, QXM_FIELD(KVParam),
                       defaults::kSevenParameters, kVaporThermalConductivityUnits, QXM_FIELD(KVUOM),
                       kUnit, units::kThermalConductivity);
        b.parameterSet(kSurfaceTensionParameters, QXM_FIELD(SurfTensParam), {},
                       kSurfaceTensionUnits, QXM_FIELD(SurfTensUOM), kUnit, {});
        b.number(kFixedThermalConductivity, QXM_FIELD(ConstThermalConductivity),
                 QXM_FIELD(ConstThermalConductivityUOM), ToInternal);
        return Table(std::move(b));
    }();
    return table;
}

#undef QXM_FIELD

}  // namespace

template <>
struct RecordRows<CQXTransportPropertiesSet>
    : PropertyRowsOnly<CQXTransportPropSubClass, TransportValues, transportTable> {};

template class PropertyRecordFamily<CQXTransportPropertiesSet, CQXTransportPropSubClass,
                                    TransportValues>;

}  // namespace qxm

CQXTransportPropSubClass::~CQXTransportPropSubClass() = default;

QXM_DEFINE_SINGLETON(CQXTransportPropertiesSet)

void CQXTransportPropertiesSet::ClearLocalValues() {
    qxm::TransportValues cleared;
    cleared.componentID = componentID;
    static_cast<qxm::TransportValues&>(*this) = cleared;
}

void CQXTransportPropertiesSet::ConvertUserToInternalUnits() {
    for (CQXTransportPropSubClass& row : rows) {
        qxm::transportTable().convertToInternal(row, 1);
        qxm::transportTable().fillDefaults(row);
    }
    setCurrent();
}
