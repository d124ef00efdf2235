#pragma once

// The correlation forms as a loop over an array evaluates them: each form is a value type of
// coefficients with at<kFma>(t), t in the set's temperature unit, written with the same
// operations in the same order as the scalar form, so that only the logarithms, powers and
// exponentials can differ (see ExactMath.h and VectorMath.h). Where the scalar call takes
// another branch (outside a fitted range, at 0, past the critical temperature) a form gives
// NaN, and the caller asks the scalar call for that temperature. No form branches on a value.

#include <cmath>
#include <limits>
#include <optional>

#include "ExactMath.h"
#include "VectorMath.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/units/ConversionKernel.h"
#include "qxmaterial/units/ResolvedUnit.h"
#include "units/UnitNames.h"

namespace qxm::arrays {

using exact::choose;
using exact::keepOrNaN;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A ResolvedUnit's arithmetic with its choices made once. Subtracting +0 and dividing or
// multiplying by 1 leave every value as it is, so a unit that skips them computes them here.
struct LoopUnit {
    double factor = 1;
    double offset = 0;
    double multiplier = 1;  // per mass to per mole
    double divisor = 1;     // mass to molar
    bool passes = true;

    // Nothing for a name the unit table does not hold: the scalar call shows its message
    // at each value.
    static std::optional<LoopUnit> of(const ResolvedUnit& unit, double mw = 1) {
        LoopUnit loop;
        loop.passes = units::passesThroughToInternal(unit.name());
        if (units::passesThroughToUser(unit.name())) return loop;
        const std::optional<units::RowScale> row = units::findScale(unit.name());
        if (!row) return std::nullopt;
        loop.factor = row->factor;
        loop.offset = row->subtractsOffset ? units::offsetOf(*row) : 0.0;
        loop.multiplier = row->type == kPerMassToPerMole && mw > 0 ? mw : 1;
        loop.divisor = row->type == kMassToMolar && mw > 0 ? mw : 1;
        return loop;
    }

    // ResolvedUnit::toUser(T, 1, 1) for a temperature in K.
    double toUser(double value) const {
        return choose(value == kNotSet, 0.0, (value - offset) / factor);
    }

    // ResolvedUnit::toInternal(value, mw, 1).
    double toInternal(double value) const {
        return choose((value == kNotSet) | passes, value,
                      ((factor * value + offset) * multiplier) / divisor);
    }
};

// The fitted range a form is evaluated on, bounds included; 0 excluded where the scalar call
// excludes it.
struct Range {
    double lower = -kInfinity;
    double upper = kInfinity;
    bool excludesZero = false;

    bool holds(double t) const { return (t >= lower) & (t <= upper) & !(excludesZero & (t == 0)); }
};

// DIPPR 100.
struct Polynomial {
    double a, b, c, d, e;
    Range range;

    template <bool kFma>
    double at(double t) const {
        const double t2 = t * t;
        return keepOrNaN(range.holds(t), a + b * t + c * t2 + d * t2 * t + e * t2 * t2);
    }
};

// D T^E with E a whole number of ExactMath's power, or with E = 0 or D = 0, where the term is
// D itself (D times 1, or a zero of D's sign).
struct PowerTerm {
    double d;
    int whole;

    static std::optional<PowerTerm> of(double d, double e) {
        if (exact::isSmallWholeNumber(e)) return PowerTerm{d, static_cast<int>(e)};
        if (e == 0 || d == 0) return PowerTerm{d, 0};
        return std::nullopt;
    }

    template <bool kFma>
    double at(double t) const {
        return d * exact::power<kFma>(t, whole);
    }
};

// DIPPR 101: exp(A + B/T + C ln T + D T^E).
struct Exponential101 {
    double a, b, c;
    PowerTerm power;
    Range range;

    template <bool kFma>
    double at(double t) const {
        const double x = a + b / t + c * exact::log<kFma>(t) + power.at<kFma>(t);
        return keepOrNaN(range.holds(t), vector::exp(x));
    }
};

// DIPPR 115: exp(A + B/T + C ln T + D T^2 + E/T^2).
struct Exponential115 {
    double a, b, c, d, e;
    Range range;

    template <bool kFma>
    double at(double t) const {
        const double x = a + b / t + c * exact::log<kFma>(t) + d * t * t + e / (t * t);
        return keepOrNaN(range.holds(t), vector::exp(x));
    }
};

// The Antoine equation inside its fitted range: ln P = p0 + p1/(t + p2) + p3 t, plus
// p4 ln t + p5 t^p6 for the extended form, held below the exponent limit.
template <bool kExtended>
struct Antoine {
    double p0, p1, p2, p3, p4;
    PowerTerm extension;
    Range range;
    double exponentLimit;

    template <bool kFma>
    double at(double t) const {
        double x = p0 + p1 / (t + p2) + p3 * t;
        if constexpr (kExtended) x += p4 * exact::log<kFma>(t) + extension.at<kFma>(t);
        return keepOrNaN(range.holds(t), vector::exp(choose(exponentLimit < x, exponentLimit, x)));
    }
};

// DIPPR 102: A T^B / (1 + C/T + D/T^2).
struct Dippr102 {
    double a, b, c, d;

    template <bool kFma>
    double at(double t) const {
        return keepOrNaN(t != 0, a * vector::pow(t, b) / (1 + c / t + d / (t * t)));
    }
};

// DIPPR 106 below the critical temperature tc (in the set's unit).
struct Dippr106 {
    double a, b, c, d, e;
    double tc;

    template <bool kFma>
    double at(double t) const {
        const double tr = t / tc;
        const double exponent = b + c * tr + d * tr * tr + e * tr * tr * tr;
        return keepOrNaN(!(tr > 1), a * vector::pow(1 - tr, exponent));
    }
};

// Watson: h0 at the reference temperature t0, scaled by the reduced temperatures.
struct Watson {
    double h0, t0, a, b;
    double tc;

    template <bool kFma>
    double at(double t) const {
        const double tr = t / tc;
        const double ratio = (1 - tr) / (1 - t0 / tc);
        return keepOrNaN(!(tr > 1), h0 * vector::pow(ratio, a + b * (1 - tr)));
    }
};

// The ideal gas at P: P / R / T.
struct IdealGas {
    double pressure;
    double gasConstant;

    template <bool kFma>
    double at(double t) const {
        return pressure / gasConstant / t;
    }
};

// A form between the temperature in K and the property in internal units: T at or below
// 0 K, or not a number, is the scalar call's.
template <class Form>
struct Column {
    Form form;
    LoopUnit temperature;
    LoopUnit property;

    template <bool kFma>
    double at(double T) const {
        const double absolute = keepOrNaN((T > 0) & (T != kNotSet), T);
        return property.toInternal(form.template at<kFma>(temperature.toUser(absolute)));
    }
};

}  // namespace qxm::arrays
