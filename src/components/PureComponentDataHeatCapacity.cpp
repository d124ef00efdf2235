// Molar heat capacity of a pure component in its own phase. The phase picks the families of
// parameter sets in a fixed order of preference; the first family with data for T answers.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "CorrelationSupport.h"
#include "qxmaterial/components/PureComponentData.h"

namespace forms = qxm::forms;

using qxm::PropertySource;
using qxm::correlation::absoluteTemperature;
using qxm::correlation::boundInKelvin;
using qxm::correlation::continuedEquation100;
using qxm::correlation::continuedLinearly;
using qxm::correlation::continuedSource;
using qxm::correlation::finiteOr;
using qxm::correlation::isSet;
using qxm::correlation::kEquation100;
using qxm::correlation::kEquation114;
using qxm::correlation::setTemperature;
using qxm::correlation::square;
using qxm::correlation::toInternal;
using qxm::correlation::unboundedSource;
using qxm::correlation::withinRange;

using qxm::correlation::kDefaultHeatCapacity;

namespace {

// The ideal-gas heat-capacity polynomial holds a fitted correlation (RPP's, or a refit of
// another one), so its values are a correlation's, not an estimate's.
constexpr const char* kIdealGasPolynomial = "ideal-gas heat-capacity polynomial";

constexpr const char* kUnit = "J/kmole-K";

void tellDefault(PropertySource* source) {
    if (source) *source = PropertySource::byDefault(kDefaultHeatCapacity, kUnit);
}

// The inorganic temperature ranges hold the coefficients of a Gibbs-energy polynomial
// G = ... + q4·T·ln T + q5·T² + q6·T³ + q7·T⁴ + q8/T + q9/T²; the heat capacity is −T·G''.
// Each range applies strictly inside its bounds; the first range that holds T answers.
template <std::size_t N>
double inorganicHeatCapacity(const std::array<std::array<double, 10>, N>& ranges,
                             const std::array<std::array<qxm::ResolvedUnit, 4>, N>& units, double T,
                             double mw, PropertySource* source) {
    for (std::size_t s = 0; s < N; ++s) {
        const auto& q = ranges[s];
        if (!isSet(q[0]) || !isSet(q[1])) continue;
        const double t = units[s][PureComponentData::INORGANIC_TEMPERATURE].toUser(T, 1, 1);
        if (t == 0 || !(q[0] < t && t < q[1])) continue;
        const double cp = -q[4] - 2 * q[5] * t - 6 * q[6] * t * t - 12 * q[7] * t * t * t -
                          2 * q[8] / (t * t) - 6 * q[9] / (t * t * t);
        if (source) {
            const auto& temperature = units[s][PureComponentData::INORGANIC_TEMPERATURE];
            *source = PropertySource::correlation("inorganic temperature range",
                                                  boundInKelvin(temperature, q[0]),
                                                  boundInKelvin(temperature, q[1]));
        }
        return units[s][PureComponentData::INORGANIC_HEAT_CAPACITY].toInternal(cp, mw, 1);
    }
    tellDefault(source);
    return kDefaultHeatCapacity;
}

}  // namespace

double PureComponentData::computedHeatCapacity(double T, PHASE ph) {
    return heatCapacity(T, ph, nullptr);
}

PropertySource PureComponentData::getHeatCapacitySource(double T) {
    PropertySource source;
    heatCapacity(T, phase_, &source);
    return source;
}

// A caller that asks for the source has the value computed again, not taken from the cache:
// the calculation is the same, so is its value, and it tells where the value came from.
double PureComponentData::heatCapacity(double T, PHASE ph, PropertySource* source) {
    T = absoluteTemperature(T);
    const bool fixed = fixedHeatCapacity_ > 0 && isSet(fixedHeatCapacity_);
    if (!fixed && !source) {
        if (const std::optional<double> cached = heatCapacityCache_.find(ph, T);
            cached && isSet(*cached))
            return *cached;
    }

    double cp = fixedHeatCapacity_;
    if (fixed) {
        if (source) *source = PropertySource::fixed();
    } else if (ph == LIQUID1 || ph == LIQUID2) {
        cp = liquidHeatCapacity(T, source);
    } else if (ph == VAPOR) {
        cp = vaporHeatCapacity(T, source);
    } else {  // SOLID and the cell phases
        cp = solidHeatCapacity(T, source);
    }
    // A fixed value too large for internal units is no more usable than a failed correlation.
    cp = finiteOr(cp, kDefaultHeatCapacity, source, kUnit);
    heatCapacityCache_.store(ph, T, cp);
    return cp;
}

double PureComponentData::liquidHeatCapacity(double T, PropertySource* source) const {
    const auto& p = cpLiqParam_;
    if (!isSet(p[0]))
        return inorganicHeatCapacity(liquidInorganicParam_, liquidInorganicUOM_, T,
                                     molecularWeight_, source);

    const double t = setTemperature(cpLiqUOM_, T);
    double cp = 0;
    if (equationNumber_[EQ_LIQUID_HEAT_CAPACITY] == kEquation114) {
        // DIPPR 114 is unbounded at the critical point, where the liquid ends: 0 from there on.
        const bool pastCritical = !isSet(tCrit_) || t >= tCrit_;  // Tc itself included
        if (!pastCritical) {
            cp = continuedLinearly(
                t, p[5], p[6],
                [&](double x) { return forms::equation114(x, tCrit_, p[0], p[1], p[2], p[3]); },
                [&](double x) {
                    return forms::equation114Derivative(x, tCrit_, p[0], p[1], p[2], p[3]);
                });
        }
        if (source) {
            *source = continuedSource("DIPPR 114", t, p[5], p[6], cpLiqUOM_[1]);
            if (pastCritical)
                *source = source->noting(isSet(tCrit_) ? "0 at or above the critical temperature"
                                                       : "0 without a critical temperature");
        }
    } else {
        cp = continuedEquation100(t, p);
        if (source) *source = continuedSource("DIPPR 100", t, p[5], p[6], cpLiqUOM_[1]);
    }
    return toInternal(cpLiqUOM_, cp, molecularWeight_);
}

double PureComponentData::vaporHeatCapacity(double T, PropertySource* source) const {
    const auto& p = cpIdealGasParam_;
    if (isSet(p[0])) {
        const double t = setTemperature(cpIdealGasUOM_, T);
        if (equationNumber_[EQ_IDEAL_GAS_HEAT_CAPACITY] == kEquation100) {
            if (source) *source = continuedSource("DIPPR 100", t, p[5], p[6], cpIdealGasUOM_[1]);
            return toInternal(cpIdealGasUOM_, continuedEquation100(t, p), molecularWeight_);
        }
        // DIPPR 107 (Aly–Lee), valid at any temperature.
        if (t == 0 || p[2] == 0) {
            if (source)
                *source = PropertySource::byDefault(kDefaultHeatCapacity, kUnit)
                              .instead("DIPPR 107")
                              .noting("its third coefficient or the temperature is 0");
            return kDefaultHeatCapacity;
        }
        if (source) *source = unboundedSource("DIPPR 107", t, p[5], p[6], cpIdealGasUOM_[1]);
        const double x = p[2] / t;
        const double y = p[4] / t;
        const double cp = p[0] + p[1] * square(x / std::sinh(x)) + p[3] * square(y / std::cosh(y));
        return toInternal(cpIdealGasUOM_, cp, molecularWeight_);
    }

    // Ideal-gas polynomial of fifth degree on [p6, p7], carried linearly above p7, with its
    // own power-law form below p6. Its coefficients need their temperature only when present.
    const auto& q = cpigParam_;
    const bool hasPolynomial = isSet(q[0]);
    const bool hasLowTemperatureForm = isSet(q[8]) && isSet(q[9]) && isSet(q[10]);
    if (hasPolynomial || hasLowTemperatureForm) {
        const double t = setTemperature(cpigUOM_, T);
        if (hasPolynomial && t != 0 && t >= q[6]) {
            const double cp = continuedLinearly(
                t, q[6], q[7],
                [&](double x) {
                    return forms::equation100(x, q[0], q[1], q[2], q[3], q[4]) +
                           q[5] * std::pow(x, 5);
                },
                [&](double x) {
                    return forms::equation100Derivative(x, q[0], q[1], q[2], q[3], q[4]) +
                           5 * q[5] * std::pow(x, 4);
                });
            if (source) {
                const double low = boundInKelvin(cpigUOM_[1], q[6]);
                const double high = boundInKelvin(cpigUOM_[1], q[7]);
                *source = withinRange(t, q[6], q[7])
                              ? PropertySource::correlation(kIdealGasPolynomial, low, high)
                              : PropertySource::extrapolated(kIdealGasPolynomial, low, high);
            }
            return toInternal(cpigUOM_, cp, molecularWeight_);
        }
        if (hasLowTemperatureForm && t != 0 && t < q[6]) {
            if (source)
                *source = PropertySource::correlation(kIdealGasPolynomial)
                              .noting("its low-temperature form, below its fitted range");
            return toInternal(cpigUOM_, q[8] + q[9] * std::pow(t, q[10]), molecularWeight_);
        }
    }
    return inorganicHeatCapacity(idealGasInorganicParam_, idealGasInorganicUOM_, T,
                                 molecularWeight_, source);
}

double PureComponentData::solidHeatCapacity(double T, PropertySource* source) const {
    const auto& p = cpspo1Param_;
    if (!isSet(p[0]))
        return inorganicHeatCapacity(solidInorganicParam_, solidInorganicUOM_, T, molecularWeight_,
                                     source);

    // Solid polynomial p0 + p1·t + p2·t² + p3/t + p4/t² + p5/√t on [p6, p7]. Its terms in 1/t
    // make 0 a temperature at which neither the form nor its tangent exists.
    const auto form = [&](double x) {
        return p[0] + p[1] * x + p[2] * x * x + p[3] / x + p[4] / (x * x) + p[5] / std::sqrt(x);
    };
    const auto slope = [&](double x) {
        return p[1] + 2 * p[2] * x - p[3] / (x * x) - 2 * p[4] / (x * x * x) -
               0.5 * p[5] * std::pow(x, -1.5);
    };
    const double t = setTemperature(cpspo1UOM_, T);
    const double lower = p[6];
    const double upper = p[7];
    double cp = 0;
    if (lower <= t && t <= upper && t != 0)
        cp = form(t);
    else if (t < lower && lower != 0 && t != 0)
        cp = form(lower) + slope(lower) * (t - lower);
    else if (t > upper && upper != 0 && t != 0)
        cp = form(upper) + slope(upper) * (t - upper);
    else {
        if (source)
            *source = PropertySource::byDefault(kDefaultHeatCapacity, kUnit)
                          .instead("solid polynomial")
                          .noting("no temperature at which it can be evaluated");
        return kDefaultHeatCapacity;
    }
    if (source) *source = continuedSource("solid polynomial", t, lower, upper, cpspo1UOM_[1]);
    return toInternal(cpspo1UOM_, cp, molecularWeight_);
}
