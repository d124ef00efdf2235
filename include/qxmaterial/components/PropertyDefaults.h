#pragma once

#include <limits>

// What a pure-component property answers without data, or at a temperature that is none:
// shared by the correlations, the getters evaluated inline, and a handle without a component.
namespace qxm::correlation {

constexpr double kDefaultHeatCapacity = 75337.21;           // J/kmol-K
constexpr double kDefaultHeatOfVaporization = 43871504.46;  // J/kmol
constexpr double kDefaultViscosity = 0.00092;               // Pa s
constexpr double kDefaultThermalConductivity = 0.61;        // W/m-K

// An absolute temperature at or below 0 K is no temperature: every property answers it as it
// answers one that is not a number, with its neutral value, instead of carrying a fitted form
// (or the ideal gas) to where it means nothing.
inline double absoluteTemperature(double T) {
    return T > 0 ? T : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace qxm::correlation
