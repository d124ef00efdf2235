#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "qxmaterial/components/ReducedConversion.h"
#include "qxmaterial/units/ResolvedUnit.h"

namespace qxm::forms {

using AntoineParams = std::array<double, 9>;

// Extended Antoine equation: ln P = p0 + p1/(t + p2) + p3·t, plus p4·ln t + p5·t^p6 for the
// extended form.
inline double antoineExponent(const AntoineParams& p, double t, bool extended) {
    double x = p[0] + p[1] / (t + p[2]) + p[3] * t;
    if (extended) x += p[4] * std::log(t) + p[5] * std::pow(t, p[6]);
    return x;
}

// d ln P / d(1/t) at tb: outside its range ln P is continued as a straight line in 1/t.
inline double antoineSlope(const AntoineParams& p, double tb, bool extended) {
    const double antoine = p[1] * tb * tb / ((tb + p[2]) * (tb + p[2]));
    if (!extended) return antoine - p[3] * tb * tb;
    return antoine - tb * (p[3] * tb + p[4] + p[5] * p[6] * std::pow(tb, p[6]));
}

// The vapour pressure of an Antoine set at t in its own units: inside the fitted range
// [p7, p8] exp of the exponent held below limit, outside it continued as a straight line of
// ln P in 1/t from the bound that was passed.
inline double antoinePressure(const AntoineParams& p, double t, bool extended, double limit) {
    const double lower = p[7];
    const double upper = p[8];
    if (t >= lower && t <= upper) return std::exp(std::min(antoineExponent(p, t, extended), limit));
    const double tb = t < lower ? lower : upper;
    return std::exp(antoineExponent(p, tb, extended) +
                    antoineSlope(p, tb, extended) * (1 / t - 1 / tb));
}

}  // namespace qxm::forms

namespace qxm {

// The extended Antoine vapour-pressure equation (fitted in kelvin whatever its temperature
// unit says), made ready at load to be evaluated inline with its property conversion reduced
// (ReducedConversion): to the last bit what the library's own branch gives.
class ExtendedAntoineForm {
public:
    // ln P inside the fitted range is held below this value so that exp stays finite.
    static constexpr double kExponentLimit = 100;

    // Not ready: answers nothing.
    ExtendedAntoineForm() = default;
    // The set p (coefficients p0 ... p6, fitted range [p7, p8] in kelvin) in its units
    // {property, temperature}.
    ExtendedAntoineForm(const forms::AntoineParams& p, const std::array<ResolvedUnit, 2>& units)
        : conversion_(ReducedConversion::of(units, 1)) {
        if (!conversion_) return;
        p_ = p;
        fittedFrom_ = p[7] > kAbove0K || std::isnan(p[7]) ? p[7] : kAbove0K;
    }

    bool ready() const { return conversion_.has_value(); }

    // The value at T (K) in internal units; fallback where it is not finite (T at or below
    // 0 K, not a number). Only for a ready set.
    double operator()(double T, double fallback) const {
        // Inside the fitted range the exponent itself, with none of the tests around it.
        const double value = conversion_->toInternal(
            T >= fittedFrom_ && T <= p_[8]
                ? std::exp(std::min(forms::antoineExponent(p_, T, true), kExponentLimit))
                : forms::antoinePressure(p_, correlation::absoluteTemperature(T), true,
                                         kExponentLimit));
        return std::isfinite(value) ? value : fallback;
    }

private:
    static constexpr double kAbove0K = std::numeric_limits<double>::denorm_min();

    forms::AntoineParams p_{};
    std::optional<ReducedConversion> conversion_;  // set when the set is ready
    // The lower bound of the fitted range, above 0 K.
    double fittedFrom_ = std::nan("");
};

}  // namespace qxm
