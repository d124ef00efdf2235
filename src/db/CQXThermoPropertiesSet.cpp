#include "qxmaterial/db/CQXThermoPropertiesSet.h"

#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm {
namespace {

using V = ThermoValues;
using Table = PropertyRowTable<V>;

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
        b.number(kFixedHeatCapacity, QXM_RECORD_FIELD(ConstHeatCapacity),
                 QXM_RECORD_FIELD(ConstHeatCapacityUOM), ToInternalPerMole, L"J/kmol-K");
        b.number(kFixedLiquidDensity, QXM_RECORD_FIELD(ConstLiquidDensity),
                 QXM_RECORD_FIELD(ConstLiquidDensityUOM), ToInternalPerMole, L"kmol/m3");
        b.number(kFixedSolidDensity, QXM_RECORD_FIELD(ConstSolidDensity),
                 QXM_RECORD_FIELD(ConstSolidDensityUOM), ToInternalPerMole, L"kmol/m3");
        b.number(kVoidFraction, QXM_RECORD_FIELD(VoidFraction));
        b.number(kFixedVaporPressure, QXM_RECORD_FIELD(ConstVaporPressure),
                 QXM_RECORD_FIELD(ConstVaporPressureUOM), ToInternal, L"Pa");
        b.number(kFixedHeatOfVaporization, QXM_RECORD_FIELD(ConstHeatOfVaporization),
                 QXM_RECORD_FIELD(ConstHeatOfVaporizationUOM), ToInternalPerMole, L"J/kmol");
        b.numbers(kProperties408, QXM_RECORD_FIELD(Properties408));
        set(kSolidDensityParameters, QXM_RECORD_FIELD(SolDensParam), {}, kSolidDensityUnits,
            QXM_RECORD_FIELD(SolDensUOM), {});
        set(kLiquidDensityParameters, QXM_RECORD_FIELD(LiqDensParam), defaults::kLiquidDensity,
            kLiquidDensityUnits, QXM_RECORD_FIELD(LiqDensUOM), units::kLiquidDensity);
        set(kVaporPressureParameters, QXM_RECORD_FIELD(AntParam), defaults::kVaporPressure,
            kVaporPressureUnits, QXM_RECORD_FIELD(AntUOM), units::kVaporPressure);
        set(kHeatOfVaporizationParameters, QXM_RECORD_FIELD(DHVLParam), defaults::kSevenParameters,
            kHeatOfVaporizationUnits, QXM_RECORD_FIELD(DHVLUOM), units::kHeatOfVaporization);
        set(kSolidHeatCapacityParameters, QXM_RECORD_FIELD(CPSolParam), {}, kSolidHeatCapacityUnits,
            QXM_RECORD_FIELD(CPSolUOM), {});
        set(kLiquidHeatCapacityParameters, QXM_RECORD_FIELD(CPLiqParam), defaults::kSevenParameters,
            kLiquidHeatCapacityUnits, QXM_RECORD_FIELD(CPLiqUOM), units::kHeatCapacity);
        set(kIdealGasHeatCapacityParameters, QXM_RECORD_FIELD(CPIdealGasParam),
            defaults::kSevenParameters, kIdealGasHeatCapacityUnits, QXM_RECORD_FIELD(CPIdealGasUOM),
            units::kHeatCapacity);
        b.numbers(kProperties438, QXM_RECORD_FIELD(Properties438));
        b.numbers(kWaterSolubilityParameters, QXM_RECORD_FIELD(WatSolParam));
        b.text(kWaterSolubilityUnit, QXM_RECORD_FIELD(WatSolUOM), kUnit);
        b.numbers(kProperties451, QXM_RECORD_FIELD(Properties451));
        b.text(kProperty454, QXM_RECORD_FIELD(Property454), kUnit);
        b.numbers(kProperties455, QXM_RECORD_FIELD(Properties455));
        b.text(kProperty458, QXM_RECORD_FIELD(Property458), kUnit);
        set(kSolidMolarVolumeParameters, QXM_RECORD_FIELD(VSolParam), defaults::kSevenParameters,
            kSolidMolarVolumeUnits, QXM_RECORD_FIELD(VSolUOM), units::kSolidMolarVolume);
        set(kSolidPolynomialParameters, QXM_RECORD_FIELD(CPSPO1Param), defaults::kPolynomial,
            kSolidPolynomialUnits, QXM_RECORD_FIELD(CPSPO1UOM), units::kHeatCapacity);
        set(kSublimationParameters, QXM_RECORD_FIELD(SolAntParam), {}, kSublimationUnits,
            QXM_RECORD_FIELD(SolAntUOM), {});
        set(kIdealGasPolynomialParameters, QXM_RECORD_FIELD(CPIGParam), defaults::kPolynomial,
            kIdealGasPolynomialUnits, QXM_RECORD_FIELD(CPIGUOM), units::kHeatCapacity);
        set(kWatsonParameters, QXM_RECORD_FIELD(DHVLWTParam), defaults::kWatson, kWatsonUnits,
            QXM_RECORD_FIELD(DHVLWTUOM), units::kHeatOfVaporization);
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
