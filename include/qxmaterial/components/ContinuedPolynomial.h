#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "qxmaterial/components/PropertyDefaults.h"
#include "qxmaterial/components/ReducedConversion.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/ConversionKernel.h"
#include "qxmaterial/units/ResolvedUnit.h"

// The DIPPR 100 polynomial of a parameter set, continued along its tangent outside its fitted
// range, with the conversions of the set's units: the whole of a liquid heat-capacity or
// conductivity call, written here so that a getter compiles into its caller.
//
// The inline evaluation gives the library's values to the last bit only where the compiler
// keeps every product and sum apart, as the library is built. A host built with fused
// multiply-adds or fast math takes the library's compiled path instead (the getters test
// QXM_INLINE_FORMS).
#if defined(__FP_FAST_FMA) || defined(__FAST_MATH__)
#define QXM_INLINE_FORMS 0
#else
#define QXM_INLINE_FORMS 1
#endif

namespace qxm::forms {

// DIPPR 100: polynomial A + B T + C T^2 + D T^3 + E T^4.
inline double equation100(double T, double A, double B, double C, double D, double E) {
    const double T2 = T * T;
    return A + B * T + C * T2 + D * T2 * T + E * T2 * T2;
}
inline double equation100Derivative(double T, double, double B, double C, double D, double E) {
    const double T2 = T * T;
    return B + 2 * C * T + 3 * D * T2 + 4 * E * T2 * T;
}

}  // namespace qxm::forms

namespace qxm::correlation {

// Whether t lies in a fitted range, bounds included.
inline bool withinRange(double t, double lower, double upper) {
    return t >= lower && t <= upper;
}

// Inside [lower, upper] the fitted form itself; outside, its tangent at the bound that was
// passed: the upper bound when t is above it, else the lower bound.
template <class Form, class Slope>
double continuedLinearly(double t, double lower, double upper, Form form, Slope slope) {
    if (withinRange(t, lower, upper)) return form(t);
    const double bound = t > upper ? upper : lower;
    return form(bound) + slope(bound) * (t - bound);
}

// DIPPR 100 in the coefficients p0 ... p4 of a 7-parameter set, continued linearly outside
// the set's fitted range [p5, p6].
inline double continuedEquation100(double t, const std::array<double, 7>& p) {
    return continuedLinearly(
        t, p[5], p[6],
        [&](double x) { return forms::equation100(x, p[0], p[1], p[2], p[3], p[4]); },
        [&](double x) { return forms::equation100Derivative(x, p[0], p[1], p[2], p[3], p[4]); });
}

}  // namespace qxm::correlation

namespace qxm {

// A DIPPR 100 parameter set made ready at load to be evaluated inline: its coefficients and
// fitted range, and its two unit conversions reduced to their arithmetic (ReducedConversion),
// so that a call is the polynomial and a few operations, to the last bit what ResolvedUnit's
// conversions around correlation::continuedEquation100 give. A set whose conversions could
// show or read something is not made ready.
class ContinuedPolynomial {
public:
    // Not ready: answers nothing.
    ContinuedPolynomial() = default;
    // The set p (coefficients p0 ... p4, fitted range [p5, p6]) in its units {property,
    // temperature}, with the molecular weight that a mass-based property unit divides by.
    ContinuedPolynomial(const std::array<double, 7>& p, const std::array<ResolvedUnit, 2>& units,
                        double mw)
        : conversion_(ReducedConversion::of(units, mw)) {
        if (!conversion_) return;
        p_ = p;
        if (conversion_->plain() && finiteWithin(p)) {
            fitted_ = conversion_->unchangedWithin(p[5], p[6]);
            offset_ = conversion_->offset();
        }
    }

    bool ready() const { return conversion_.has_value(); }
    // Ready, with plain units: at a temperature T > 0 K that is not the not-set value, the
    // call is correlation::continuedEquation100(T, coefficients()) + offset() when finite.
    bool plain() const { return ready() && conversion_->plain(); }
    const std::array<double, 7>& coefficients() const { return p_; }
    double offset() const { return conversion_ ? conversion_->offset() : 0; }

    // The value at T (K) in internal units; fallback where it is not finite (T at or below
    // 0 K, not a number, an overflow). Only for a ready set.
    double operator()(double T, double fallback) const {
        // Inside the fitted range of a plain set the polynomial itself, finite there.
        if (T >= fitted_[0] && T <= fitted_[1])
            return forms::equation100(T, p_[0], p_[1], p_[2], p_[3], p_[4]) + offset_;
        const double value =
            conversion_->toInternal(correlation::continuedEquation100(conversion_->toUser(T), p_));
        return std::isfinite(value) ? value : fallback;
    }

private:
    // Whether the polynomial is finite everywhere in its fitted range: every term below
    // 1e300 in magnitude at the larger bound, so that no sum of them overflows.
    static bool finiteWithin(const std::array<double, 7>& p) {
        const double m = std::fabs(p[5]) > std::fabs(p[6]) ? std::fabs(p[5]) : std::fabs(p[6]);
        const double bound = std::fabs(p[0]) + std::fabs(p[1]) * m + std::fabs(p[2]) * m * m +
                             std::fabs(p[3]) * m * m * m + std::fabs(p[4]) * m * m * m * m;
        return bound < 1e300;
    }

    std::array<double, 7> p_{};
    std::optional<ReducedConversion> conversion_;  // set when the set is ready
    // For a plain set finite in its fitted range, the temperatures (K) of that range that
    // the conversion passes unchanged, and the conversion's offset (±0); none otherwise.
    std::array<double, 2> fitted_{std::nan(""), std::nan("")};
    double offset_ = 0;
};

}  // namespace qxm
