#pragma once

// What a pure component takes for a value it has no property row for. Loading a component
// and the editing records' conversion to internal units use these same names.

#include <array>
#include <cmath>

#include "qxmaterial/core/Phase.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxm {

// A value in the unit it is stated in.
struct StatedValue {
    double value;
    const wchar_t* unit;

    double toInternal() const { return UserToInternal(unit, value, 1, 1); }
};

// A component without constants of its own is water.
namespace water {

inline constexpr double kMolecularWeight = 18.02;  // kg/kmol
inline constexpr StatedValue kNormalBoilingPoint{373.15, L"K"};
inline constexpr StatedValue kCriticalTemperature{647.1, L"K"};
inline constexpr StatedValue kCriticalPressure{2.206e7, L"Pa"};
inline constexpr double kCriticalCompressibility = 0.229;
inline constexpr double kRackettFactor = 0.2432;
inline constexpr const wchar_t* kName = L"WATER";
inline constexpr const wchar_t* kPhase = phaseNames(LIQUID1).propertyRow;

// Water's critical volume, 0.05595 m3/kmol, scaled to a component's molecular weight.
inline StatedValue criticalVolume(double molecularWeight) {
    return {molecularWeight * 0.05595 / kMolecularWeight, L"Cubic m/kmole"};
}

// The Rackett factor of a component without one: its own critical compressibility when it
// has one, else water's factor.
inline double rackettFactor(double criticalCompressibility) {
    return criticalCompressibility != kNotSet ? criticalCompressibility : kRackettFactor;
}

// Water is recognised by its critical temperature, critical pressure and Rackett factor,
// each within a relative 0.001.
inline bool hasCriticalConstantsOfWater(double tCrit, double pCrit, double rackettFactor) {
    const auto isClose = [](double value, double reference) {
        return std::fabs(value - reference) / reference < 0.001;
    };
    return isClose(tCrit, kCriticalTemperature.value) && isClose(pCrit, kCriticalPressure.value) &&
           isClose(rackettFactor, kRackettFactor);
}

}  // namespace water

// Defaults of values that water's constants do not give, and of the correlation parameter
// sets (kNotSet: the element has no default).
namespace defaults {

inline constexpr double kNone = kNotSet;
// A parameter set without defaults.
inline constexpr std::array<double, 0> kNoDefaults{};

// Oxygen demands, organic carbon and nitrogen content.
inline constexpr StatedValue kEnvironmentalIndex{0, L"kg/kg"};
inline constexpr StatedValue kHeatingValue{0, L"J/kmole"};

// The usual 7-parameter set: coefficients B to E and the lower bound 0, the upper bound 1000.
inline constexpr std::array<double, 7> kSevenParameters = {kNone, 0, 0, 0, 0, 0, 1000};
// Element 2 is the critical temperature of the liquid-density form: no default.
inline constexpr std::array<double, 7> kLiquidDensity = {kNone, 0, kNone, 0, 0, 0, 1000};
inline constexpr std::array<double, 9> kVaporPressure = {kNone, kNone, 0, 0, 0, 0, 0, 0, 1000};
// Both polynomials: elements 1 to 6 are 0, element 7 is 1000.
inline constexpr std::array<double, 8> kPolynomial = {kNone, 0, 0, 0, 0, 0, 0, 1000};
inline constexpr std::array<double, 5> kWatson = {kNone, kNone, 0.38, 0, 0};
// Inorganic ranges: the bounds and the first coefficient have none, the others are 0.
inline constexpr std::array<double, 10> kInorganicRange = {kNone, kNone, kNone, 0, 0,
                                                           0,     0,     0,     0, 0};

// Units of the parameter sets: {property unit, temperature unit}.
namespace units {
using SetUnits = std::array<const wchar_t*, 2>;
inline constexpr std::array<const wchar_t*, 0> kNoUnits{};  // units without defaults
inline constexpr SetUnits kLiquidDensity = {L"kg/Cubic m", L"K"};
inline constexpr SetUnits kVaporPressure = {L"Pa", L"K"};
inline constexpr SetUnits kHeatOfVaporization = {L"J/kmole", L"K"};
inline constexpr SetUnits kHeatCapacity = {L"J/kmole-K", L"K"};
inline constexpr SetUnits kSolidMolarVolume = {L"Cubic m/kmole", L"K"};
inline constexpr SetUnits kViscosity = {L"N-s/sqm", L"K"};
inline constexpr SetUnits kThermalConductivity = {L"watt/m-K", L"K"};
// Temperature, energy, entropy and heat-capacity units of an inorganic range.
inline constexpr std::array<const wchar_t*, 4> kInorganicRange = {L"K", L"J/kmole", L"J/kmole-K",
                                                                  L"J/kmole-K"};
}  // namespace units

}  // namespace defaults
}  // namespace qxm
