#include "qxmaterial/db/CQXThermoPropertiesSet.h"

#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm {
namespace {

using V = ThermoValues;
using Table = PropertyRowTable<V>;

#define QXM_FIELD(Name) named<&V::Name>(L## #Name)

// Table order is the order of reading, writing and deleting. The defaults of the
// correlations are those of loading a component; they apply only in
// ConvertUserToInternalUnits, as do the conversions of the constant values.
const Table& thermoTable() {
    static const Table table = [] {
        using namespace property;
        using enum Conversion;
        namespace units = defaults::units;
        constexpr RowColumn kUnit = RowColumn::ValueUOM;
        Table::Builder b;
        const auto set = [&](long first, Table::Number params, Table::Builder::Defaults d,
                             long firstUnit, Table::Text units, Table::Builder::TextDefaults u) {
            b.parameterSet(first, params, d, firstUnit, units, kUnit, u);
        };
        b.number(kFixedHeatCapacity, QXM_FIELD(ConstHeatCapacity), QXM_FIELD(ConstHeatCapacityUOM),
                 ToInternalPerMole);
        b.number(kFixedLiquidDensity, QXM_FIELD(ConstLiquidDensity),
                 QXM_FIELD(ConstLiquidDensityUOM), ToInternalPerMole);
        b.number(kFixedSolidDensity, QXM_FIELD(ConstSolidDensity), QXM_FIELD(ConstSolidDensityUOM),
                 ToInternalPerMole);
        b.number(kVoidFraction, QXM_FIELD(VoidFraction));
        b.number(kFixedVaporPressure, QXM_FIELD(ConstVaporPressure),
                 QXM_FIELD(ConstVaporPressureUOM), ToInternal);
        b.number(kFixedHeatOfVaporization, QXM_FIELD(ConstHeatOfVaporization),
                 QXM_FIELD(ConstHeatOfVaporizationUOM), ToInternalPerMole);
        b.numbers(kProperties408, QXM_FIELD(Properties408));
        set(kSolidDensityParameters, QXM_FIELD(SolDensParam), {}, kSolidDensityUnits,
            QXM_FIELD(SolDensUOM), {});
        set(kLiquidDensityParameters, QXM_FIELD(LiqDensParam), defaults::kLiquidDensity,
            kLiquidDensityUnits, QXM_FIELD(LiqDensUOM), units::kLiquidDensity);
        set(kVaporPressureParameters, QXM_FIELD(AntParam), defaults::kVaporPressure,
            kVaporPressureUnits, QXM_FIELD(AntUOM), units::kVaporPressure);
        set(kHeatOfVaporizationParameters, QXM_FIELD(DHVLParam), defaults::kSevenParameters,
            kHeatOfVaporizationUnits, QXM_FIELD(DHVLUOM), units::kHeatOfVaporization);
        set(kSolidHeatCapacityParameters, QXM_FIELD(CPSolParam), {}, kSolidHeatCapacityUnits,
            QXM_FIELD(CPSolUOM), {});
        set(kLiquidHeatCapacityParameters, QXM_FIELD(CPLiqParam), defaults::kSevenParameters,
            kLiquidHeatCapacityUnits, QXM_FIELD(CPLiqUOM), units::kHeatCapacity);
        set(kIdealGasHeatCapacityParameters, QXM_FIELD(CPIdealGasParam), defaults::kSevenParameters,
            kIdealGasHeatCapacityUnits, QXM_FIELD(CPIdealGasUOM), units::kHeatCapacity);
        b.numbers(kProperties438, QXM_FIELD(Properties438));
        b.numbers(kWaterSolubilityParameters, QXM_FIELD(WatSolParam));
        b.text(kWaterSolubilityUnit, QXM_FIELD(WatSolUOM), kUnit);
        b.numbers(kProperties451, QXM_FIELD(Properties451));
        b.text(kProperty454, QXM_FIELD(Property454), kUnit);
        b.numbers(kProperties455, QXM_FIELD(Properties455));
        b.text(kProperty458, QXM_FIELD(Property458), kUnit);
        set(kSolidMolarVolumeParameters, QXM_FIELD(VSolParam), defaults::kSevenParameters,
            kSolidMolarVolumeUnits, QXM_FIELD(VSolUOM), units::kSolidMolarVolume);
        set(kSolidPolynomialParameters, QXM_FIELD(CPSPO1Param), defaults::kPolynomial,
            kSolidPolynomialUnits, QXM_FIELD(CPSPO1UOM), units::kHeatCapacity);
        set(kSublimationParameters, QXM_FIELD(SolAntParam), {}, kSublimationUnits,
            QXM_FIELD(SolAntUOM), {});
        set(kIdealGasPolynomialParameters, QXM_FIELD(CPIGParam), defaults::kPolynomial,
            kIdealGasPolynomialUnits, QXM_FIELD(CPIGUOM), units::kHeatCapacity);
        set(kWatsonParameters, QXM_FIELD(DHVLWTParam), defaults::kWatson, kWatsonUnits,
            QXM_FIELD(DHVLWTUOM), units::kHeatOfVaporization);
        return Table(std::move(b));
    }();
    return table;
}

#undef QXM_FIELD

}  // namespace

template <>
struct RecordRows<CQXThermoPropertiesSet>
    : PropertyRowsOnly<CQXThermoPropSubClass, ThermoValues, thermoTable> {};

template class PropertyRecordFamily<CQXThermoPropertiesSet, CQXThermoPropSubClass, ThermoValues>;

}  // namespace qxm

CQXThermoPropSubClass::~CQXThermoPropSubClass() = default;

QXM_DEFINE_SINGLETON(CQXThermoPropertiesSet)

void CQXThermoPropertiesSet::ClearLocalValues() {
    qxm::ThermoValues cleared;
    cleared.componentID = componentID;
    static_cast<qxm::ThermoValues&>(*this) = cleared;
}

void CQXThermoPropertiesSet::ConvertUserToInternalUnits(double molecularWeight) {
    for (CQXThermoPropSubClass& row : rows) {
        qxm::thermoTable().convertToInternal(row, molecularWeight);
        qxm::thermoTable().fillDefaults(row);
    }
    setCurrent();
}
