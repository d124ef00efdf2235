#include "ChemSepMapping.h"

#include <algorithm>
#include <cstring>

#include "qxmaterial/db/PropertyIds.h"

namespace qxm::chemsep {
namespace {

using namespace property;

// ChemSep's units are the library's internal ones; rows carry the unit table's names.
constexpr const wchar_t* kMolarVolume = L"Cubic m/kmole";
constexpr const wchar_t* kMolarEnergy = L"J/kmole";

constexpr Constant kConstants[] = {
    {"MolecularWeight", "kg/kmol", kMolecularWeight, L""},
    {"CriticalTemperature", "K", kCriticalTemperature, L"K"},
    {"CriticalPressure", "Pa", kCriticalPressure, L"Pa"},
    {"CriticalVolume", "m3/kmol", kCriticalVolume, kMolarVolume},
    {"CriticalCompressibility", "_", kCriticalCompressibility, L""},
    {"NormalBoilingPointTemperature", "K", kNormalBoilingPoint, L"K"},
    {"NormalMeltingPointTemperature", "K", kFreezingPoint, L"K"},
    {"RacketParameter", "_", kRackettCompressibility, L""},
    {"AcentricityFactor", "_", kAcentricFactor, L""},
    {"SpecificGravity", "_", kSpecificGravity, L""},
    {"LiquidVolumeAtNormalBoilingPoint", "m3/kmol", kLiquidVolumeAtBoilingPoint, kMolarVolume},
    {"HeatOfFormation", "J/kmol", kHeatOfFormation, kMolarEnergy},
    {"GibbsEnergyOfFormation", "J/kmol", kGibbsEnergyOfFormation, kMolarEnergy},
    {"HeatOfCombustion", "J/kmol", kHeatOfCombustion, kMolarEnergy},
    {"DipoleMoment", "Coulomb.m", kDipoleMoment, L"", 3.33564e-30},  // stored in debye
};

constexpr ParameterSet kLiquidDensity{
    L"liquid density",   kLiquidDensityParameters, 7,
    kLiquidDensityUnits, L"kmole/Cubic m",         kLiquidDensitySelector};
constexpr ParameterSet kVaporPressure{
    L"vapour pressure",    kVaporPressureParameters, 9, kVaporPressureUnits, L"Pa",
    kVaporPressureSelector};
constexpr ParameterSet kHeatOfVaporization{L"heat of vaporisation",
                                           kHeatOfVaporizationParameters,
                                           7,
                                           kHeatOfVaporizationUnits,
                                           kMolarEnergy,
                                           kHeatOfVaporizationSelector};
constexpr ParameterSet kLiquidHeatCapacity{L"liquid heat capacity",
                                           kLiquidHeatCapacityParameters,
                                           7,
                                           kLiquidHeatCapacityUnits,
                                           L"J/kmole-K",
                                           kLiquidHeatCapacitySelector};
constexpr ParameterSet kIdealGasHeatCapacity{L"ideal-gas heat capacity",
                                             kIdealGasHeatCapacityParameters,
                                             7,
                                             kIdealGasHeatCapacityUnits,
                                             L"J/kmole-K",
                                             kIdealGasHeatCapacitySelector};
constexpr ParameterSet kLiquidViscosity{
    L"liquid viscosity", kLiquidViscosityParameters, 7, kLiquidViscosityUnits,
    L"N-s/sqm",          kLiquidViscositySelector};
constexpr ParameterSet kVaporViscosity{
    L"vapour viscosity", kVaporViscosityParameters, 7, kVaporViscosityUnits,
    L"N-s/sqm",          kVaporViscositySelector};
constexpr ParameterSet kLiquidThermalConductivity{L"liquid thermal conductivity",
                                                  kLiquidThermalConductivityParameters,
                                                  7,
                                                  kLiquidThermalConductivityUnits,
                                                  L"watt/m-K",
                                                  kLiquidThermalConductivitySelector};
constexpr ParameterSet kVaporThermalConductivity{L"vapour thermal conductivity",
                                                 kVaporThermalConductivityParameters,
                                                 7,
                                                 kVaporThermalConductivityUnits,
                                                 L"watt/m-K",
                                                 kVaporThermalConductivitySelector};
constexpr ParameterSet kSurfaceTension{
    L"surface tension",     kSurfaceTensionParameters, 7, kSurfaceTensionUnits, L"N/m",
    kSurfaceTensionSelector};

using enum Slot;
// A DIPPR equation: A to E, then the bounds.
constexpr Layout kDippr{A, B, C, D, E, Tmin, Tmax};
// DIPPR 101, ln P = A + B/T + C ln T + D T^E, as the extended vapour-pressure equation
// p0 + p1/(T + p2) + p3 T + p4 ln T + p5 T^p6 (evaluated in kelvin).
constexpr Layout kExtendedVaporPressure{A, B, Zero, Zero, C, D, E, Tmin, Tmax};
// ChemSep's equation 10, ln P = A - B/(T + C), as the plain one p0 + p1/(T + p2) + p3 T.
constexpr Layout kPlainVaporPressure{A, MinusB, C, Zero, Zero, Zero, Zero, Tmin, Tmax};

constexpr bool kNeedsTc = true;

constexpr Correlation kCorrelations[] = {
    {"LiquidDensity", 105, "kmol/m3", &kLiquidDensity, &kDippr, 105},
    {"VaporPressure", 101, "Pa", &kVaporPressure, &kExtendedVaporPressure, 101},
    {"VaporPressure", 10, "Pa", &kVaporPressure, &kPlainVaporPressure, 10},
    {"AntoineVaporPressure", 10, "Pa", &kVaporPressure, &kPlainVaporPressure, 10},
    {"HeatOfVaporization", 106, "J/kmol", &kHeatOfVaporization, &kDippr, 106, kNeedsTc},
    {"HeatOfVaporization", 100, "J/kmol", &kHeatOfVaporization, &kDippr, 100},
    {"LiquidHeatCapacityCp", 100, "J/kmol/K", &kLiquidHeatCapacity, &kDippr, 100},
    {"IdealGasHeatCapacityCp", 100, "J/kmol/K", &kIdealGasHeatCapacity, &kDippr, 100},
    {"IdealGasHeatCapacityCp", 107, "J/kmol/K", &kIdealGasHeatCapacity, &kDippr, 107},
    {"RPPHeatCapacityCp", 100, "J/kmol/K", &kIdealGasHeatCapacity, &kDippr, 100},
    {"LiquidViscosity", 101, "Pa.s", &kLiquidViscosity, &kDippr, 101},
    {"VaporViscosity", 102, "Pa.s", &kVaporViscosity, &kDippr, 102},
    {"VaporViscosity", 100, "Pa.s", &kVaporViscosity, &kDippr, 100},
    {"LiquidThermalConductivity", 100, "W/m/K", &kLiquidThermalConductivity, &kDippr, 100},
    {"VaporThermalConductivity", 102, "W/m/K", &kVaporThermalConductivity, &kDippr, 102},
    {"VaporThermalConductivity", 100, "W/m/K", &kVaporThermalConductivity, &kDippr, 100},
    // Stored for the host with the DIPPR number of its form; the library computes no
    // surface tension itself.
    {"SurfaceTension", 100, "N/m", &kSurfaceTension, &kDippr, 100},
    {"SurfaceTension", 106, "N/m", &kSurfaceTension, &kDippr, 106, kNeedsTc},
    {"SurfaceTension", 116, "N/m", &kSurfaceTension, &kDippr, 116, kNeedsTc},
};

}  // namespace

std::span<const Constant> constants() {
    return kConstants;
}

std::span<const Correlation> correlations() {
    return kCorrelations;
}

const std::vector<const char*>& correlationElements() {
    static const std::vector<const char*> elements = [] {
        std::vector<const char*> names;
        for (const Correlation& c : kCorrelations)
            if (std::none_of(names.begin(), names.end(),
                             [&](const char* n) { return std::strcmp(n, c.element) == 0; }))
                names.push_back(c.element);
        return names;
    }();
    return elements;
}

const std::vector<long>& writtenIdentifiers() {
    static const std::vector<long> ids = [] {
        std::vector<long> all{kPhase};
        for (int i = 0; i < kElementCount; ++i) {
            all.push_back(kAtomicNumbers + i);
            all.push_back(kAtomCounts + i);
        }
        for (const Constant& c : kConstants) all.push_back(c.id);
        for (const Correlation& c : kCorrelations) {
            for (int i = 0; i < c.set->parameterCount; ++i)
                all.push_back(c.set->firstParameter + i);
            all.push_back(c.set->firstUnit);
            all.push_back(c.set->firstUnit + 1);
            all.push_back(c.set->selector);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return ids;
}

}  // namespace qxm::chemsep
