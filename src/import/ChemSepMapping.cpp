#include "ChemSepMapping.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "qxmaterial/db/PropertyIds.h"

namespace qxm::chemsep {
namespace {

using namespace property;

// ChemSep's units are the library's internal ones; rows carry the unit table's names.
constexpr const wchar_t* kMolarVolume = L"Cubic m/kmole";
constexpr const wchar_t* kMolarEnergy = L"J/kmole";
constexpr const wchar_t* kMolarHeatCapacity = L"J/kmole-K";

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

using enum Slot;
using refit::Form;
// A DIPPR equation: A to E, then the bounds.
constexpr Layout kDippr{A, B, C, D, E, Tmin, Tmax};
// DIPPR 101, ln P = A + B/T + C ln T + D T^E, as the extended vapour-pressure equation
// p0 + p1/(T + p2) + p3 T + p4 ln T + p5 T^p6 (evaluated in kelvin).
constexpr Layout kExtendedVaporPressure{A, B, Zero, Zero, C, D, E, Tmin, Tmax};
// ChemSep's equation 10, ln P = A - B/(T + C), as the plain one p0 + p1/(T + p2) + p3 T.
constexpr Layout kPlainVaporPressure{A, MinusB, C, Zero, Zero, Zero, Zero, Tmin, Tmax};
// ChemSep's equation 16 without A, ln P = C + B/T + D T + E T^2, as the extended one.
constexpr Layout kExponentialAsExtended{C, B, Zero, D, Zero, E, Two, Tmin, Tmax};
// ChemSep's equation 10 without C, exp(A - B/T), as DIPPR 101.
constexpr Layout kAntoineAs101{A, MinusB, Zero, Zero, Zero, Tmin, Tmax};
// ChemSep's equation 12, exp(A + B T), as DIPPR 101 with D T^E = B T.
constexpr Layout kExponentialLineAs101{A, Zero, Zero, B, One, Tmin, Tmax};
// ChemSep's equation 16 without A, exp(C + B/T + D T + E T^2): as DIPPR 115 when D is 0,
// as DIPPR 101 when E is.
constexpr Layout kExponentialAs115{C, B, Zero, E, Zero, Tmin, Tmax};
constexpr Layout kExponentialLineAs101D{C, B, Zero, D, One, Tmin, Tmax};
// The ideal-gas polynomial: A to E, its sixth coefficient, then the bounds.
constexpr Layout kIdealGasPolynomial{A, B, C, D, E, Zero, Tmin, Tmax};

constexpr bool kNeedsTc = true;

constexpr StoredForm kPolynomial{Form::Polynomial, L"DIPPR 100", &kDippr, 100};
constexpr StoredForm kForm101{Form::Dippr101, L"DIPPR 101", &kDippr, 101};
constexpr StoredForm kForm102{Form::Dippr102, L"DIPPR 102", &kDippr, 102};
constexpr StoredForm kForm105{Form::Dippr105, L"DIPPR 105", &kDippr, 105};
constexpr StoredForm kForm106{Form::Dippr106, L"DIPPR 106", &kDippr, 106, kNeedsTc};
constexpr StoredForm kForm107{Form::Dippr107, L"DIPPR 107", &kDippr, 107};
constexpr StoredForm kForm114{Form::Dippr114, L"DIPPR 114", &kDippr, 114, kNeedsTc};
constexpr StoredForm kForm115{Form::Dippr115, L"DIPPR 115", &kDippr, 115};
constexpr StoredForm kForm116{Form::Dippr116, L"DIPPR 116", &kDippr, 116, kNeedsTc};

// The forms each set evaluates, in the order a tie between two refits is decided.
constexpr StoredForm kLiquidDensityForms[] = {kForm105, kForm116, kPolynomial};
constexpr StoredForm kVaporPressureForms[] = {
    {Form::Dippr101, L"DIPPR 101", &kExtendedVaporPressure, 101}};
constexpr StoredForm kHeatOfVaporizationForms[] = {kForm106, kPolynomial};
constexpr StoredForm kLiquidHeatCapacityForms[] = {kPolynomial, kForm114};
constexpr StoredForm kIdealGasHeatCapacityForms[] = {kForm107, kPolynomial};
constexpr StoredForm kLiquidViscosityForms[] = {kForm101, kForm115, kPolynomial};
constexpr StoredForm kVaporForms[] = {kForm102, kPolynomial};  // viscosity, conductivity
constexpr StoredForm kLiquidConductivityForms[] = {kPolynomial, kForm101};
constexpr StoredForm kSurfaceTensionForms[] = {kForm106, kForm116, kPolynomial};
constexpr StoredForm kPolynomialOnly[] = {kPolynomial};

constexpr ParameterSet kLiquidDensity{
    L"liquid density",      kLiquidDensityParameters, 7, kLiquidDensityUnits, L"kmole/Cubic m",
    kLiquidDensitySelector, kLiquidDensityForms};
constexpr ParameterSet kVaporPressure{
    L"vapour pressure",     kVaporPressureParameters, 9, kVaporPressureUnits, L"Pa",
    kVaporPressureSelector, kVaporPressureForms};
constexpr ParameterSet kHeatOfVaporization{L"heat of vaporisation",
                                           kHeatOfVaporizationParameters,
                                           7,
                                           kHeatOfVaporizationUnits,
                                           kMolarEnergy,
                                           kHeatOfVaporizationSelector,
                                           kHeatOfVaporizationForms};
constexpr ParameterSet kLiquidHeatCapacity{L"liquid heat capacity",
                                           kLiquidHeatCapacityParameters,
                                           7,
                                           kLiquidHeatCapacityUnits,
                                           kMolarHeatCapacity,
                                           kLiquidHeatCapacitySelector,
                                           kLiquidHeatCapacityForms};
constexpr ParameterSet kIdealGasHeatCapacity{L"ideal-gas heat capacity",
                                             kIdealGasHeatCapacityParameters,
                                             7,
                                             kIdealGasHeatCapacityUnits,
                                             kMolarHeatCapacity,
                                             kIdealGasHeatCapacitySelector,
                                             kIdealGasHeatCapacityForms};
// RPP's polynomial; it has no selector and no refit (its equations are all polynomials).
constexpr ParameterSet kIdealGasPolynomialSet{L"ideal-gas heat-capacity polynomial",
                                              kIdealGasPolynomialParameters,
                                              8,
                                              kIdealGasPolynomialUnits,
                                              kMolarHeatCapacity,
                                              0,
                                              {}};
constexpr ParameterSet kLiquidViscosity{
    L"liquid viscosity",      kLiquidViscosityParameters, 7, kLiquidViscosityUnits, L"N-s/sqm",
    kLiquidViscositySelector, kLiquidViscosityForms};
constexpr ParameterSet kVaporViscosity{
    L"vapour viscosity", kVaporViscosityParameters, 7,          kVaporViscosityUnits,
    L"N-s/sqm",          kVaporViscositySelector,   kVaporForms};
constexpr ParameterSet kLiquidThermalConductivity{L"liquid thermal conductivity",
                                                  kLiquidThermalConductivityParameters,
                                                  7,
                                                  kLiquidThermalConductivityUnits,
                                                  L"watt/m-K",
                                                  kLiquidThermalConductivitySelector,
                                                  kLiquidConductivityForms};
constexpr ParameterSet kVaporThermalConductivity{L"vapour thermal conductivity",
                                                 kVaporThermalConductivityParameters,
                                                 7,
                                                 kVaporThermalConductivityUnits,
                                                 L"watt/m-K",
                                                 kVaporThermalConductivitySelector,
                                                 kVaporForms};
constexpr ParameterSet kSurfaceTension{
    L"surface tension",      kSurfaceTensionParameters, 7, kSurfaceTensionUnits, L"N/m",
    kSurfaceTensionSelector, kSurfaceTensionForms};
// Kept for the host: the library computes no solid density or solid heat capacity from them.
constexpr ParameterSet kSolidDensity{
    L"solid density",      kSolidDensityParameters, 7, kSolidDensityUnits, L"kmole/Cubic m",
    kSolidDensitySelector, kPolynomialOnly};
constexpr ParameterSet kSolidHeatCapacity{
    L"solid heat capacity",  kSolidHeatCapacityParameters, 7,
    kSolidHeatCapacityUnits, kMolarHeatCapacity,           kSolidHeatCapacitySelector,
    kPolynomialOnly};

constexpr const wchar_t* kAs100 = L"DIPPR 100";
constexpr const wchar_t* kAs101 = L"DIPPR 101";
constexpr const wchar_t* kAsPolynomial = L"the ideal-gas polynomial";

constexpr Correlation kCorrelations[] = {
    {"LiquidDensity", 105, "kmol/m3", &kLiquidDensity, &kDippr, 105},
    {"LiquidDensity", 116, "kmol/m3", &kLiquidDensity, &kDippr, 116, kNeedsTc},
    {"LiquidDensity", kPolynomials, "kmol/m3", &kLiquidDensity, &kDippr, 100},
    {"VaporPressure", 101, "Pa", &kVaporPressure, &kExtendedVaporPressure, 101},
    {"VaporPressure", 10, "Pa", &kVaporPressure, &kPlainVaporPressure, 10},
    {"VaporPressure", 16, "Pa", &kVaporPressure, &kExponentialAsExtended, 101, false, kZeroA,
     L"the extended vapour-pressure equation"},
    {"AntoineVaporPressure", 10, "Pa", &kVaporPressure, &kPlainVaporPressure, 10},
    {"HeatOfVaporization", 106, "J/kmol", &kHeatOfVaporization, &kDippr, 106, kNeedsTc},
    {"HeatOfVaporization", kPolynomials, "J/kmol", &kHeatOfVaporization, &kDippr, 100},
    {"LiquidHeatCapacityCp", kPolynomials, "J/kmol/K", &kLiquidHeatCapacity, &kDippr, 100},
    {"LiquidHeatCapacityCp", 114, "J/kmol/K", &kLiquidHeatCapacity, &kDippr, 114, kNeedsTc},
    {"IdealGasHeatCapacityCp", kPolynomials, "J/kmol/K", &kIdealGasHeatCapacity, &kDippr, 100},
    {"IdealGasHeatCapacityCp", 107, "J/kmol/K", &kIdealGasHeatCapacity, &kDippr, 107},
    {"RPPHeatCapacityCp", kPolynomials, "J/kmol/K", &kIdealGasPolynomialSet, &kIdealGasPolynomial,
     0, false, 0, kAsPolynomial},
    {"LiquidViscosity", 101, "Pa.s", &kLiquidViscosity, &kDippr, 101},
    {"LiquidViscosity", 115, "Pa.s", &kLiquidViscosity, &kDippr, 115},
    {"LiquidViscosity", kPolynomials, "Pa.s", &kLiquidViscosity, &kDippr, 100},
    {"LiquidViscosity", 10, "Pa.s", &kLiquidViscosity, &kAntoineAs101, 101, false, kZeroC, kAs101},
    {"LiquidViscosity", 16, "Pa.s", &kLiquidViscosity, &kExponentialAs115, 115, false,
     kZeroA | kZeroD, L"DIPPR 115"},
    {"LiquidViscosity", 16, "Pa.s", &kLiquidViscosity, &kExponentialLineAs101D, 101, false,
     kZeroA | kZeroE, kAs101},
    // The correlation of Reid, Prausnitz and Poling: used where the other is not stored.
    {"LiquidViscosityRPS", 101, "Pa.s", &kLiquidViscosity, &kDippr, 101},
    {"LiquidViscosityRPS", kPolynomials, "Pa.s", &kLiquidViscosity, &kDippr, 100},
    {"LiquidViscosityRPS", 12, "Pa.s", &kLiquidViscosity, &kExponentialLineAs101, 101, false, 0,
     kAs101},
    {"LiquidViscosityRPS", 10, "Pa.s", &kLiquidViscosity, &kAntoineAs101, 101, false, kZeroC,
     kAs101},
    {"VaporViscosity", 102, "Pa.s", &kVaporViscosity, &kDippr, 102},
    {"VaporViscosity", kPolynomials, "Pa.s", &kVaporViscosity, &kDippr, 100},
    {"LiquidThermalConductivity", kPolynomials, "W/m/K", &kLiquidThermalConductivity, &kDippr, 100},
    {"LiquidThermalConductivity", 101, "W/m/K", &kLiquidThermalConductivity, &kDippr, 101},
    {"VaporThermalConductivity", 102, "W/m/K", &kVaporThermalConductivity, &kDippr, 102},
    {"VaporThermalConductivity", kPolynomials, "W/m/K", &kVaporThermalConductivity, &kDippr, 100},
    // Stored for the host with the DIPPR number of its form; the library computes no
    // surface tension itself.
    {"SurfaceTension", kPolynomials, "N/m", &kSurfaceTension, &kDippr, 100},
    {"SurfaceTension", 106, "N/m", &kSurfaceTension, &kDippr, 106, kNeedsTc},
    {"SurfaceTension", 116, "N/m", &kSurfaceTension, &kDippr, 116, kNeedsTc},
    {"SolidDensity", kPolynomials, "kmol/m3", &kSolidDensity, &kDippr, 100},
    {"SolidHeatCapacityCp", kPolynomials, "J/kmol/K", &kSolidHeatCapacity, &kDippr, 100},
};

constexpr ComputedProperty kComputed[] = {
    {L"liquid heat capacity", &kLiquidHeatCapacity, StandIn::Default, L"75337.21 J/kmole-K"},
    {L"ideal-gas heat capacity", &kIdealGasHeatCapacity, StandIn::IdealGasPolynomial,
     L"75337.21 J/kmole-K"},
    {L"liquid density", &kLiquidDensity, StandIn::Rackett, L"the density of water"},
    {L"vapour pressure", &kVaporPressure, StandIn::Default, L"0 Pa"},
    {L"heat of vaporisation", &kHeatOfVaporization, StandIn::Default, L"43871504.46 J/kmole"},
    {L"liquid viscosity", &kLiquidViscosity, StandIn::Default, L"0.00092 N-s/sqm"},
    {L"vapour viscosity", &kVaporViscosity, StandIn::Default, L"0.00092 N-s/sqm"},
    {L"liquid thermal conductivity", &kLiquidThermalConductivity, StandIn::SatoRiedel,
     L"0.61 watt/m-K"},
    {L"vapour thermal conductivity", &kVaporThermalConductivity, StandIn::Eucken, L"0.61 watt/m-K"},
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

const ParameterSet* setOf(const char* element) {
    for (const Correlation& c : kCorrelations)
        if (std::strcmp(c.element, element) == 0) return c.set;
    return nullptr;
}

const ParameterSet& idealGasPolynomial() {
    return kIdealGasPolynomialSet;
}

std::span<const ComputedProperty> computedProperties() {
    return kComputed;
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
            if (c.set->selector != 0) all.push_back(c.set->selector);
        }
        // A liquid or ideal-gas heat capacity may be refitted into the phase's inorganic ranges.
        for (const auto& [ranges, count] :
             {std::pair{kLiquidInorganicRanges, kLiquidInorganicRangeCount},
              std::pair{kIdealGasInorganicRanges, kIdealGasInorganicRangeCount}})
            for (int r = 0; r < count; ++r)
                for (int i = 0; i < kInorganicParameterCount + kInorganicUnitCount; ++i)
                    all.push_back(ranges + r * kInorganicRangeStride + i);
        // An ideal-gas heat capacity may be refitted into the polynomial with its
        // low-temperature form, which RPP's correlations leave empty.
        for (int i = kIdealGasPolynomialSet.parameterCount; i < kIdealGasPolynomialCount; ++i)
            all.push_back(kIdealGasPolynomialParameters + i);
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return ids;
}

}  // namespace qxm::chemsep
