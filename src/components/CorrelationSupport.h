#pragma once

// Pieces shared by the temperature correlations of PureComponentData: how a parameter set is
// evaluated in its own units, and how a fitted form is carried past its temperature range.

#include <array>
#include <cmath>
#include <string>

#include "CorrelationForms.h"
#include "qxmaterial/components/ContinuedPolynomial.h"
#include "qxmaterial/components/PropertyDefaults.h"
#include "qxmaterial/components/PropertySource.h"
#include "qxmaterial/units/ResolvedUnit.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxm::correlation {

// J/kmol-K, the value used by every estimate of the library.
constexpr double kGasConstant = 8314.4;

// Equation selectors compared with a set's stored equation number (DIPPR numbering); any
// other number selects the set's default form.
constexpr double kEquation100 = 100;
constexpr double kEquation101 = 101;
constexpr double kEquation114 = 114;
constexpr double kEquation115 = 115;
constexpr double kEquation116 = 116;

inline bool isSet(double value) {
    return value != kNotSet;
}

inline double square(double x) {
    return x * x;
}

// A correlation that cannot be evaluated at a temperature (a temperature that is not a number,
// a domain error of a power or logarithm, an overflow) answers with its property's default.
inline double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The same, telling a source that asked that the default (in unit) stands in.
inline double finiteOr(double value, double fallback, PropertySource* source, const char* unit) {
    if (std::isfinite(value)) return value;
    if (source)
        *source = PropertySource::byDefault(fallback, unit)
                      .noting("the data give no finite value at this temperature");
    return fallback;
}

// The units of a parameter set: {property unit, temperature unit}, each found in the unit
// table when it was read.
using SetUnits = std::array<ResolvedUnit, 2>;

// T (K) in the temperature unit in which a set's coefficients and bounds are expressed.
inline double setTemperature(const SetUnits& units, double T) {
    return units[1].toUser(T, 1, 1);
}

// A value in a set's property unit, converted to internal units; a molecular weight other
// than 1 turns a mass-based unit into a molar one.
inline double toInternal(const SetUnits& units, double value, double mw = 1) {
    return units[0].toInternal(value, mw, 1);
}

// A bound of a set, in its temperature unit, in kelvin. A unit the table does not hold
// passes the value through, as the correlation's own conversion does (which has already
// shown its message).
inline double boundInKelvin(const ResolvedUnit& temperatureUnit, double bound) {
    if (!UnitTable::instance().find(temperatureUnit.name())) return bound;
    return temperatureUnit.toInternal(bound, 1, 1);
}

// A form evaluated at t (in the set's temperature unit) with the fitted range [lower, upper]
// of that unit: inside it the correlation; outside it, where the value is carried along the
// tangent, extrapolated.
inline PropertySource continuedSource(const char* form, double t, double lower, double upper,
                                      const ResolvedUnit& temperatureUnit) {
    const double low = boundInKelvin(temperatureUnit, lower);
    const double high = boundInKelvin(temperatureUnit, upper);
    return withinRange(t, lower, upper) ? PropertySource::correlation(form, low, high)
                                        : PropertySource::extrapolated(form, low, high);
}

// A form that is evaluated at any temperature: the correlation, with a remark when t is
// outside the range it was fitted on.
inline PropertySource unboundedSource(const char* form, double t, double lower, double upper,
                                      const ResolvedUnit& temperatureUnit) {
    const PropertySource s = PropertySource::correlation(
        form, boundInKelvin(temperatureUnit, lower), boundInKelvin(temperatureUnit, upper));
    if (!s.hasRange() || withinRange(t, lower, upper)) return s;
    return s.noting("evaluated outside its fitted range");
}

// DIPPR 101 in the coefficients p0 ... p4 of a 7-parameter set, continued linearly outside
// the set's fitted range [p5, p6] (DIPPR 100 is continuedEquation100).
inline double continuedEquation101(double t, const std::array<double, 7>& p) {
    return continuedLinearly(
        t, p[5], p[6],
        [&](double x) { return forms::equation101(x, p[0], p[1], p[2], p[3], p[4]); },
        [&](double x) { return forms::equation101Derivative(x, p[0], p[1], p[2], p[3], p[4]); });
}

// DIPPR equation 102, used for vapour viscosity and vapour thermal conductivity.
inline double dippr102(double t, double a, double b, double c, double d) {
    return a * std::pow(t, b) / (1 + c / t + d / (t * t));
}

}  // namespace qxm::correlation
