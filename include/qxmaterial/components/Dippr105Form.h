#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "qxmaterial/components/ReducedConversion.h"
#include "qxmaterial/units/ResolvedUnit.h"

namespace qxm::forms {

// DIPPR 105: A / B^(1 + (1 − T/C)^D), C the critical temperature of the fit; a reduced
// temperature T/C outside [0, 1] is taken as 1.
inline double equation105(double T, double A, double B, double C, double D) {
    double reduced = T / C;
    if (reduced < 0 || reduced > 1) reduced = 1;
    return A / std::pow(B, 1 + std::pow(1 - reduced, D));
}

}  // namespace qxm::forms

namespace qxm {

// A DIPPR 105 parameter set (a liquid's density) made ready at load to be evaluated inline
// with its conversions reduced (ReducedConversion), and the value that stands in where the
// equation gives none that is finite: to the last bit what the library's own branch gives.
class Dippr105Form {
public:
    // Not ready: answers nothing.
    Dippr105Form() = default;
    // The set p (coefficients p0 ... p3, p2 the critical temperature) in its units {property,
    // temperature}, with the molecular weight that a mass-based property unit divides by.
    Dippr105Form(const std::array<double, 7>& p, const std::array<ResolvedUnit, 2>& units,
                 double mw, double fallback)
        : conversion_(ReducedConversion::of(units, mw)) {
        if (!conversion_) return;
        p_ = {p[0], p[1], p[2], p[3]};
        fallback_ = fallback;
        unchanged_ = conversion_->unchangedWithin(-HUGE_VAL, HUGE_VAL);
    }

    bool ready() const { return conversion_.has_value(); }

    // The value at T (K) in internal units, or the fallback. Only for a ready set.
    double operator()(double T) const {
        // T itself where toUser would give it back, with none of its tests.
        const double t = T >= unchanged_[0] && T <= unchanged_[1] ? T : conversion_->toUser(T);
        const double value =
            conversion_->toInternal(forms::equation105(t, p_[0], p_[1], p_[2], p_[3]));
        return std::isfinite(value) ? value : fallback_;
    }

private:
    std::array<double, 4> p_{};
    std::optional<ReducedConversion> conversion_;  // set when the set is ready
    double fallback_ = 0;
    // The temperatures (K) that the conversion passes unchanged.
    std::array<double, 2> unchanged_{std::nan(""), std::nan("")};
};

}  // namespace qxm
