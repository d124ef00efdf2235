#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "qxmaterial/components/ReducedConversion.h"
#include "qxmaterial/units/ResolvedUnit.h"

namespace qxm::forms {

// DIPPR 101: exp(A + B/T + C ln T + D T^E).
inline double equation101(double T, double A, double B, double C, double D, double E) {
    return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
}

}  // namespace qxm::forms

namespace qxm {

// A DIPPR 101 parameter set that holds only inside its fitted range (a liquid's viscosity),
// made ready at load to be evaluated inline with its conversions reduced (ReducedConversion):
// inside [p5, p6] the equation in internal units, anywhere else (0 in the set's unit
// included) the fallback, to the last bit what the library's own branch gives.
class Dippr101Form {
public:
    // Not ready: answers nothing.
    Dippr101Form() = default;
    // The set p (coefficients p0 ... p4, fitted range [p5, p6]) in its units {property,
    // temperature}, with the molecular weight of the property unit's basis.
    Dippr101Form(const std::array<double, 7>& p, const std::array<ResolvedUnit, 2>& units,
                 double mw)
        : conversion_(ReducedConversion::of(units, mw)) {
        if (!conversion_) return;
        p_ = p;
        fitted_ = conversion_->unchangedWithin(p[5], p[6]);
    }

    bool ready() const { return conversion_.has_value(); }

    // The value at T (K) in internal units; fallback outside the fitted range and where the
    // value is not finite. Only for a ready set.
    double operator()(double T, double fallback) const {
        // Inside the fitted range in kelvin, T itself with none of toUser's tests.
        if (T >= fitted_[0] && T <= fitted_[1]) return at(T, fallback);
        const double t = conversion_->toUser(T);
        if (t == 0 || t < p_[5] || t > p_[6]) return fallback;
        return at(t, fallback);
    }

private:
    // The value at t (the set's unit) inside the fitted range.
    double at(double t, double fallback) const {
        const double value =
            conversion_->toInternal(forms::equation101(t, p_[0], p_[1], p_[2], p_[3], p_[4]));
        return std::isfinite(value) ? value : fallback;
    }

    std::array<double, 7> p_{};
    std::optional<ReducedConversion> conversion_;  // set when the set is ready
    // The temperatures (K) of the fitted range that the conversion passes unchanged.
    std::array<double, 2> fitted_{std::nan(""), std::nan("")};
};

}  // namespace qxm
