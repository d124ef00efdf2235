/*
 * Describes, row by row, how a component's stored properties become members of PureComponentData.
 * The first call to table() runs a lambda that defines the computed fallbacks, hands each row to a
 * builder and turns the builder into the finished table; later calls return that same object. A
 * row names an identifier and the member it fills, and where needed a conversion, a default or
 * fallback, and the column to read. Order matters: a fallback may use a member that an earlier row
 * has filled, so moving rows can change results.
 */
#include "PureComponentProperties.h"

#include "db/PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"

namespace qxm {
namespace {

using D = PureComponentData;
using Table = PropertyRowTable<D>;

// Every text of a component is read from [TextValue], or from [ValueUOM] when that is empty.
constexpr RowColumn kText = RowColumn::TextOrUnit;

}  // namespace

// The order is the loading order: the molecular weight comes first because later
// conversions and fallbacks use it, and the critical constants before the Rackett factor.
const Table& PureComponentProperties::table() {
    // The function-local static is initialized once, even when several threads make the first call
    // together, and the reference returned below stays valid afterwards. If building throws,
    // nothing is kept and the next call builds again.
    static const Table table = [] {
        using namespace property;
        using enum Conversion;
        namespace units = defaults::units;

        // A component without its own critical constants takes water's.
        const Table::Fallback waterCriticalTemperature = [](const D&, PropertyRowSource&) {
            // The fallback converts the constant itself with toInternal() and uses neither the
            // component nor its rows.
            return water::kCriticalTemperature.toInternal();
        };
        const Table::Fallback waterCriticalPressure = [](const D&, PropertyRowSource&) {
            return water::kCriticalPressure.toInternal();
        };
        // This fallback depends on the component: it reads molecularWeight_, so the molecular
        // weight row has to be loaded before the critical volume row. Otherwise the volume would
        // be worked out from whatever the member held before.
        const Table::Fallback waterCriticalVolume = [](const D& d, PropertyRowSource&) {
            return water::criticalVolume(d.molecularWeight_).toInternal();
        };
        const Table::Fallback waterCriticalCompressibility = [](const D&, PropertyRowSource&) {
            return water::kCriticalCompressibility;
        };
        // The stored critical compressibility, as stored, is read after the Rackett factor.
        const Table::Fallback rackettFromCriticalCompressibility = [](const D&,
                                                                      PropertyRowSource& rows) {
            // find() has to succeed before doubleValue() is read, because the value belongs to the
            // row just found. Without such a row kNotSet is passed on, so rackettFactor() is
            // called in both cases and decides the result. The row is looked up directly because
            // zCrit_ is filled only later.
            return water::rackettFactor(rows.find(kCriticalCompressibility) ? rows.doubleValue()
                                                                            : kNotSet);
        };
        // Heating value is stored with a conversion, so its default goes through toInternal() too,
        // unlike the environmental indexes, whose default is passed as a plain value.
        const Table::Fallback noHeatingValue = [](const D&, PropertyRowSource&) {
            return defaults::kHeatingValue.toInternal();
        };

        // Rows are loaded in the order they are added here, so a new row belongs after the rows
        // its fallback or conversion relies on.
        Table::Builder b;
        // Keep this row first. The critical volume fallback reads this member, and the table is
        // given the same member at the end.
        b.number(kMolecularWeight, member<&D::molecularWeight_>(), AsStored,
                 water::kMolecularWeight);
        b.number(kNormalBoilingPoint, member<&D::tBoil_>(), ToInternal,
                 water::kNormalBoilingPoint.value);  // not converted
        // No default or fallback is passed for the freezing point, unlike the boiling point above.
        b.number(kFreezingPoint, member<&D::tFreeze_>(), ToInternal);
        // The critical constants take computed fallbacks instead of plain numbers, since their
        // defaults have to be converted or, for the volume, calculated from the molecular weight.
        b.number(kCriticalTemperature, member<&D::tCrit_>(), ToInternal, waterCriticalTemperature);
        b.number(kCriticalPressure, member<&D::pCrit_>(), ToInternal, waterCriticalPressure);
        b.number(kCriticalVolume, member<&D::vCrit_>(), ToInternal, waterCriticalVolume);
        // This comes before the critical compressibility row, so its fallback must not use zCrit_;
        // it searches the stored rows instead. With a stored Rackett value the fallback is not
        // needed.
        b.number(kRackettCompressibility, member<&D::rktzra_>(), AsStored,
                 rackettFromCriticalCompressibility);
        // The fallback here is water's constant. It does not feed the Rackett fallback above,
        // which passes kNotSet when no compressibility is stored.
        b.number(kCriticalCompressibility, member<&D::zCrit_>(), AsStored,
                 waterCriticalCompressibility);

        // One plain default serves the five AsStored rows that follow, from biochemical oxygen
        // demand to nitrogen content, so changing it changes them all.
        const double noIndex = defaults::kEnvironmentalIndex.value;
        b.number(kBiochemicalOxygenDemand, member<&D::bod_>(), AsStored, noIndex);
        b.number(kChemicalOxygenDemand, member<&D::cod_>(), AsStored, noIndex);
        b.number(kTheoreticalOxygenDemand, member<&D::thOD_>(), AsStored, noIndex);
        b.number(kTotalOrganicCarbon, member<&D::toc_>(), AsStored, noIndex);
        b.number(kNitrogenContent, member<&D::nitrogen_>(), AsStored, noIndex);
        b.number(kHeatingValue, member<&D::btuContent_>(), ToInternal, noHeatingValue);
        b.phase(kPhase, member<&D::phase_>(), water::kPhase);
        // Heat capacity and densities are quantities per amount of substance, hence the per-mole
        // conversion, which needs the molecular weight loaded earlier. Vapor pressure, further
        // down, is not such a quantity and takes the plain ToInternal.
        b.number(kFixedHeatCapacity, member<&D::fixedHeatCapacity_>(), ToInternalPerMole);
        b.number(kFixedLiquidDensity, member<&D::fixedLiquidDensity_>(), ToInternalPerMole);
        b.number(kFixedSolidDensity, member<&D::fixedSolidDensity_>(), ToInternalPerMole);
        // A void fraction is a ratio without a unit, so no conversion is named.
        b.number(kVoidFraction, member<&D::voidFraction_>());
        b.number(kFixedVaporPressure, member<&D::fixedVaporPressure_>(), ToInternal);
        b.number(kFixedHeatOfVaporization, member<&D::fixedHeatOfVaporization_>(),
                 ToInternalPerMole);

        // A parameter set pairs the numbers with the unit text they are expressed in: identifiers,
        // member and default for the numbers, then the same for the unit. Defaults and unit go
        // together: where the numbers have {} as default, as here, the unit has {} too, so no unit
        // is claimed for missing numbers.
        b.parameterSet(kSolidDensityParameters, member<&D::solDensParam_>(), {}, kSolidDensityUnits,
                       member<&D::solDensUOM_>(), kText, {});
        b.parameterSet(kLiquidDensityParameters, member<&D::liqDensParam_>(),
                       defaults::kLiquidDensity, kLiquidDensityUnits, member<&D::liqDensUOM_>(),
                       kText, units::kLiquidDensity);
        b.parameterSet(kVaporPressureParameters, member<&D::antParam_>(), defaults::kVaporPressure,
                       kVaporPressureUnits, member<&D::antUOM_>(), kText, units::kVaporPressure);
        // kSevenParameters is shared by many sets, so the unit default at the end of each call is
        // what sets them apart. Changing the shared constant affects heat of vaporization, heat
        // capacity, molar volume, viscosity and thermal conductivity alike.
        b.parameterSet(kHeatOfVaporizationParameters, member<&D::dhvlParam_>(),
                       defaults::kSevenParameters, kHeatOfVaporizationUnits, member<&D::dhvlUOM_>(),
                       kText, units::kHeatOfVaporization);
        b.parameterSet(kSolidHeatCapacityParameters, member<&D::cpSolParam_>(), {},
                       kSolidHeatCapacityUnits, member<&D::cpSolUOM_>(), kText, {});
        b.parameterSet(kLiquidHeatCapacityParameters, member<&D::cpLiqParam_>(),
                       defaults::kSevenParameters, kLiquidHeatCapacityUnits,
                       member<&D::cpLiqUOM_>(), kText, units::kHeatCapacity);
        b.parameterSet(kIdealGasHeatCapacityParameters, member<&D::cpIdealGasParam_>(),
                       defaults::kSevenParameters, kIdealGasHeatCapacityUnits,
                       member<&D::cpIdealGasUOM_>(), kText, units::kHeatCapacity);
        b.parameterSet(kSolidMolarVolumeParameters, member<&D::vSolParam_>(),
                       defaults::kSevenParameters, kSolidMolarVolumeUnits, member<&D::vSolUOM_>(),
                       kText, units::kSolidMolarVolume);
        // The polynomial sets have their own default numbers but share the heat capacity unit
        // default with the sets above.
        b.parameterSet(kSolidPolynomialParameters, member<&D::cpspo1Param_>(),
                       defaults::kPolynomial, kSolidPolynomialUnits, member<&D::cpspo1UOM_>(),
                       kText, units::kHeatCapacity);
        b.parameterSet(kIdealGasPolynomialParameters, member<&D::cpigParam_>(),
                       defaults::kPolynomial, kIdealGasPolynomialUnits, member<&D::cpigUOM_>(),
                       kText, units::kHeatCapacity);
        // The Watson set has its own default numbers, yet falls back to the same unit as the heat
        // of vaporization set, so the two defaults stay in step.
        b.parameterSet(kWatsonParameters, member<&D::dhvlwtParam_>(), defaults::kWatson,
                       kWatsonUnits, member<&D::dhvlwtUOM_>(), kText, units::kHeatOfVaporization);
        b.number(kFixedThermalConductivity, member<&D::fixedThermalConductivity_>(), ToInternal);
        b.number(kFixedViscosity, member<&D::fixedViscosity_>(), ToInternal);
        b.parameterSet(kLiquidViscosityParameters, member<&D::muLParam_>(),
                       defaults::kSevenParameters, kLiquidViscosityUnits, member<&D::muLUOM_>(),
                       kText, units::kViscosity);
        b.parameterSet(kVaporViscosityParameters, member<&D::muVParam_>(),
                       defaults::kSevenParameters, kVaporViscosityUnits, member<&D::muVUOM_>(),
                       kText, units::kViscosity);
        b.parameterSet(kLiquidThermalConductivityParameters, member<&D::kLParam_>(),
                       defaults::kSevenParameters, kLiquidThermalConductivityUnits,
                       member<&D::kLUOM_>(), kText, units::kThermalConductivity);
        b.parameterSet(kVaporThermalConductivityParameters, member<&D::kVParam_>(),
                       defaults::kSevenParameters, kVaporThermalConductivityUnits,
                       member<&D::kVUOM_>(), kText, units::kThermalConductivity);

        // One call covers several temperature ranges: the stride is the distance between the
        // identifiers of neighboring ranges and the count says how many there are. Solid, liquid
        // and ideal gas share the stride and the defaults, but each has its own count.
        b.parameterSets(kSolidInorganicRanges, kInorganicRangeStride, kSolidInorganicRangeCount,
                        member<&D::solidInorganicParam_>(), defaults::kInorganicRange,
                        member<&D::solidInorganicUOM_>(), kText, units::kInorganicRange);
        b.parameterSets(kLiquidInorganicRanges, kInorganicRangeStride, kLiquidInorganicRangeCount,
                        member<&D::liquidInorganicParam_>(), defaults::kInorganicRange,
                        member<&D::liquidInorganicUOM_>(), kText, units::kInorganicRange);
        b.parameterSets(kIdealGasInorganicRanges, kInorganicRangeStride,
                        kIdealGasInorganicRangeCount, member<&D::idealGasInorganicParam_>(),
                        defaults::kInorganicRange, member<&D::idealGasInorganicUOM_>(), kText,
                        units::kInorganicRange);
        // Stops the build when the enumeration and the number of selectors differ. A new equation
        // kind therefore needs a change on both sides before the selectors can be loaded into
        // equationNumber_.
        static_assert(D::EQ_COUNT == kEquationSelectorCount);
        b.numbers(kEquationSelectors, member<&D::equationNumber_>());

        b.texts(kRegulatoryCategories, member<&D::regulatoryCategory_>(), kText);
        // Atomic numbers are read from the integer column, which has to be named here; the atom
        // counts below name no column.
        b.shortIntegers(kAtomicNumbers, member<&D::atomNo_>(), RowColumn::IntegerValue);
        b.numbers(kAtomCounts, member<&D::noAtom_>());
        // From here to the solid Gibbs energy the rows give just an identifier and a member, with
        // neither conversion nor default.
        b.number(kHeatOfFormation, member<&D::dhForm_>());
        b.number(kGibbsEnergyOfFormation, member<&D::dgForm_>());
        b.number(kAcentricFactor, member<&D::acentricFact_>());
        b.number(kDipoleMoment, member<&D::dipoleMoment_>());
        b.number(kSpecificGravity, member<&D::sg_>());
        b.number(kApiGravity, member<&D::api_>());
        b.number(kHeatOfCombustion, member<&D::hCom_>());
        b.number(kStandardLiquidVolume, member<&D::vlStd_>());
        b.number(kLiquidVolumeAtBoilingPoint, member<&D::vlAtTB_>());
        b.number(kHeatOfVaporizationAtBoilingPoint, member<&D::dhvlAtTB_>());
        b.number(kSolidHeatOfFormation, member<&D::dhFormSolid_>());
        b.number(kSolidGibbsEnergyOfFormation, member<&D::dgFormSolid_>());
        // The solubility numbers and their unit are two separate rows, not a parameter set, so
        // nothing here ties the unit to the numbers.
        b.numbers(kWaterSolubilityParameters, member<&D::watSolParam_>());
        b.text(kWaterSolubilityUnit, member<&D::watSolUOM_>(), kText);
        b.parameterSet(kSurfaceTensionParameters, member<&D::surfTensParam_>(), {},
                       kSurfaceTensionUnits, member<&D::surfTensUOM_>(), kText, {});
        b.parameterSet(kSublimationParameters, member<&D::solAntParam_>(), {}, kSublimationUnits,
                       member<&D::solAntUOM_>(), kText, {});
        // The builder is moved from, so no row can be added after this. The member pointer lets
        // the table read the molecular weight of whichever component it is loading.
        return Table(std::move(b), &D::molecularWeight_);
    }();
    return table;
}

}  // namespace qxm
