#pragma once

// The correlation forms as a loop over an array evaluates them: each form is a value type of
// coefficients with at(t, math), t in the set's temperature unit, written with the same
// operations in the same order as the scalar form, so that only the logarithms, powers and
// exponentials can differ (see ExactMath.h and VectorMath.h). Where the scalar call takes
// another branch (outside a fitted range, at 0, past the critical temperature) a form gives
// NaN, and the caller asks the scalar call for that temperature. No form branches on a value.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// exp(x) where the vector variant stays on its fast path, NaN elsewhere (not a number, |x| of
// 700 or more: an overflow, a subnormal result), which sends that temperature to the scalar
// call. A single lane off that path sends its whole vector through the C library's scalar exp.
[[gnu::always_inline]] inline double tameExp(double x) {
    const bool tame = std::fabs(x) < 700;
    return keepOrNaN(tame, vector::exp(choose(tame, x, 0.0)));
}

// pow(x, y) the same way, for a positive normal x and a moderate y; NaN elsewhere.
[[gnu::always_inline]] inline double tamePow(double x, double y) {
    const bool tame =
        (x >= std::numeric_limits<double>::min()) & (x < 0x1p1000) & (std::fabs(y) < 0x1p20);
    return keepOrNaN(tame, vector::pow(choose(tame, x, 1.0), choose(tame, y, 1.0)));
}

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

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math&) const {
        const double t2 = t * t;
        return keepOrNaN(range.holds(t), a + b * t + c * t2 + d * t2 * t + e * t2 * t2);
    }
};

// The math a form is evaluated with. The lanes' math: logarithms computed exactly, libmvec's
// exp and pow on their fast path, the bracket of a power term (PowerTerm).
template <bool kFma>
struct LaneMath {
    static constexpr bool kLibrary = false;
    // libmvec's pow is within 4 units in the last place, the C library's within 0.52.
    static constexpr std::int64_t kPowerSpread = 5;

    [[gnu::always_inline]] static double log(double x) { return exact::log<kFma>(x); }
    [[gnu::always_inline]] static double exp(double x) { return tameExp(x); }
    [[gnu::always_inline]] static double pow(double x, double y) { return tamePow(x, y); }

    // The doubles between which the C library's pow(x, y) lies, for a positive normal x: the
    // one it gives in all but about 6 % of arguments (ExactMath.h); NaN for other x.
    [[gnu::always_inline]] static exact::Bracket powBracket(double x, double y) {
        return exact::powBracket<kFma>(x, y);
    }
    // ln x as a double-double (exact::logDoubleDouble), and the bracket of pow(x, y) from it:
    // one logarithm for several powers of x.
    [[gnu::always_inline]] static exact::DoubleDouble logDoubleDouble(double x) {
        return exact::logDoubleDouble<kFma>(x);
    }
    [[gnu::always_inline]] static exact::Bracket powBracketOfLog(exact::DoubleDouble logX,
                                                                 double y) {
        return exact::powBracketOfLog<kFma>(logX, y);
    }
    // pow(x, y) for a constant x given ln x (a double-double, its hi NaN where x is not a
    // positive normal number): the C library's, or where the exact power lies within 0.03
    // units of a midpoint between two doubles, possibly its neighbour; NaN where the result
    // would not be normal.
    [[gnu::always_inline]] static double powOfConstant(double, exact::DoubleDouble logX, double y) {
        return exact::powDoubleDouble<kFma>(logX, y).hi;
    }

    // The doubles between which the C library's pow(t, e) lies (t * t for e = 2, kSquare).
    template <bool kSquare>
    [[gnu::always_inline]] static exact::Bracket power(double t, double e) {
        if constexpr (kSquare) {
            return exact::squareBracket<kFma>(t);
        } else {
            const double p = tamePow(t, e);
            return {exact::stepped(p, -kPowerSpread), exact::stepped(p, kPowerSpread)};
        }
    }
};

// The lanes' math with ln t given: the logarithm the loop has already found for this value.
template <bool kFma>
struct GivenLog : LaneMath<kFma> {
    double value;

    [[gnu::always_inline]] double log(double) const { return value; }
};

// The same, with exp(x) left as x: for a loop that takes the exponentials in a pass of its own.
template <bool kFma>
struct GivenLogExponent : GivenLog<kFma> {
    [[gnu::always_inline]] static double exp(double x) { return x; }
};

// Whether a form takes ln t (its kTakesLog), which a loop can then find beforehand. Each such
// form is the exponential of its terms, taken last (so that GivenLogExponent gives its exponent).
template <class Form>
constexpr bool takesLog() {
    if constexpr (requires { Form::kTakesLog; })
        return Form::kTakesLog;
    else
        return false;
}

// The C library's scalar functions, as the scalar call computes: for the temperatures that the
// lanes left NaN.
struct LibraryMath {
    static constexpr bool kLibrary = true;
    static double log(double x) { return std::log(x); }
    static double exp(double x) { return std::exp(x); }
    static double pow(double x, double y) { return std::pow(x, y); }
    static exact::Bracket powBracket(double x, double y) {
        const double power = std::pow(x, y);
        return {power, power};
    }
    static double powOfConstant(double x, exact::DoubleDouble, double y) { return std::pow(x, y); }
};

// D T^E added last to a sum: sum(D T^E). Where the lanes' T^E is not certainly the C
// library's, the sum is evaluated at both ends of its bracket: D T^E is usually far smaller
// than the sum, which then comes out the same at both ends, and so, the roundings being
// monotonic, at the library's T^E; anywhere else NaN.
template <bool kSquare>
struct PowerTerm {
    double d, e;

    template <class Math, class Sum>
    [[gnu::always_inline]] double addedTo(double t, const Math& math, const Sum& sum) const {
        if constexpr (Math::kLibrary) {
            return sum(d * std::pow(t, e));
        } else {
            const exact::Bracket power = math.template power<kSquare>(t, e);
            const double low = sum(d * power.low);
            return keepOrNaN(low == sum(d * power.high), low);
        }
    }
};

// DIPPR 101: exp(A + B/T + C ln T + D T^E).
template <bool kSquare>
struct Exponential101 {
    static constexpr bool kTakesLog = true;
    double a, b, c;
    PowerTerm<kSquare> power;
    Range range;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        const double head = a + b / t + c * math.log(t);
        const double x = power.addedTo(t, math, [head](double term) { return head + term; });
        return keepOrNaN(range.holds(t), math.exp(x));
    }
};

// DIPPR 115: exp(A + B/T + C ln T + D T^2 + E/T^2).
struct Exponential115 {
    static constexpr bool kTakesLog = true;
    double a, b, c, d, e;
    Range range;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        const double x = a + b / t + c * math.log(t) + d * t * t + e / (t * t);
        return keepOrNaN(range.holds(t), math.exp(x));
    }
};

// The Antoine equation inside its fitted range: ln P = p0 + p1/(t + p2) + p3 t, plus
// p4 ln t + p5 t^p6 for the extended form, held below the exponent limit.
template <bool kExtended, bool kSquare = false>
struct Antoine {
    static constexpr bool kTakesLog = kExtended;
    double p0, p1, p2, p3, p4;
    PowerTerm<kSquare> extension;
    Range range;
    double exponentLimit;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        double x = p0 + p1 / (t + p2) + p3 * t;
        if constexpr (kExtended) {
            const double logTerm = p4 * math.log(t);
            x = extension.addedTo(t, math,
                                  [x, logTerm](double term) { return x + (logTerm + term); });
        }
        return keepOrNaN(range.holds(t), math.exp(choose(exponentLimit < x, exponentLimit, x)));
    }
};

// DIPPR 102: A T^B / (1 + C/T + D/T^2).
struct Dippr102 {
    double a, b, c, d;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        return keepOrNaN(t != 0, a * math.pow(t, b) / (1 + c / t + d / (t * t)));
    }
};

// DIPPR 106 below the critical temperature tc (in the set's unit).
struct Dippr106 {
    double a, b, c, d, e;
    double tc;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        const double tr = t / tc;
        const double exponent = b + c * tr + d * tr * tr + e * tr * tr * tr;
        return keepOrNaN(!(tr > 1), a * math.pow(1 - tr, exponent));
    }
};

// Watson: h0 at the reference temperature t0, scaled by the reduced temperatures.
struct Watson {
    double h0, t0, a, b;
    double tc;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        const double tr = t / tc;
        const double ratio = (1 - tr) / (1 - t0 / tc);
        return keepOrNaN(!(tr > 1), h0 * math.pow(ratio, a + b * (1 - tr)));
    }
};

// DIPPR 105: a / b^(1 + (1 - t/c)^d) for t/c in [0, 1], c the critical temperature of the
// fit. The outer power's exponent is the scalar call's bit for bit: 1 + the inner power comes
// out the same at both ends of that power's bracket (always where the bracket is a single
// double, and at half of the others or more, 1 + p rounding p away). The outer power is then
// within one unit of the library's, the density within three.
struct Dippr105 {
    double a, b, c, d;
    exact::DoubleDouble logB;

    Dippr105(double a_, double b_, double c_, double d_)
        : a(a_), b(b_), c(c_), d(d_), logB(exact::logDoubleDouble<false>(b_)) {}

    // b^(1 + (1 - reduced)^d); NaN where 1 + (1 - reduced)^d is not certain.
    template <class Math>
    [[gnu::always_inline]] double power(double reduced, const Math& math) const {
        const exact::Bracket inner = math.powBracket(1 - reduced, d);
        const double exponent = 1 + inner.low;
        return keepOrNaN(exponent == 1 + inner.high, math.powOfConstant(b, logB, exponent));
    }

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        double reduced;
        double outer;
        if constexpr (requires { math.power; }) {
            reduced = math.reduced;
            outer = math.power;
        } else {
            reduced = t / c;
            outer = power(reduced, math);
        }
        return keepOrNaN((reduced >= 0) & (reduced <= 1), a / outer);
    }
};

// The lanes' math with DIPPR 105's t/c and b^(1 + (1 - t/c)^d) given: found for a block
// beforehand.
template <bool kFma>
struct GivenPower : LaneMath<kFma> {
    double reduced;
    double power;
};

// DIPPR 116: a + b tau^0.35 + c tau^(2/3) + d tau + e tau^(4/3), tau = 1 - t/tc, tc the
// component's critical temperature as the scalar call takes it. The terms cancel, so each
// power is the C library's: the sum is evaluated at the ends of the powers' brackets (each
// product at whichever end makes it smaller, then larger); the roundings being monotonic, where
// the two sums agree they are the sum at the library's powers, and elsewhere NaN.
struct Dippr116 {
    static constexpr std::array<double, 3> kExponents{0.35, 2.0 / 3.0, 4.0 / 3.0};
    // The brackets of the C library's tau^0.35, tau^(2/3) and tau^(4/3).
    struct Powers {
        exact::Bracket p0, p1, p2;
    };

    double a, b, c, d, e;
    double tc;

    [[gnu::always_inline]] double tau(double t) const { return 1 - t / tc; }

    // From one logarithm of tau.
    template <class Math>
    [[gnu::always_inline]] static Powers powers(double tau, const Math& math) {
        const exact::DoubleDouble logTau = math.logDoubleDouble(tau);
        return {math.powBracketOfLog(logTau, kExponents[0]),
                math.powBracketOfLog(logTau, kExponents[1]),
                math.powBracketOfLog(logTau, kExponents[2])};
    }

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math& math) const {
        const double x = tau(t);
        if constexpr (Math::kLibrary) {
            return a + b * std::pow(x, kExponents[0]) + c * std::pow(x, kExponents[1]) + d * x +
                   e * std::pow(x, kExponents[2]);
        } else {
            Powers p;
            if constexpr (requires { math.low0; })
                p = {{math.low0, math.high0}, {math.low1, math.high1}, {math.low2, math.high2}};
            else
                p = powers(x, math);
            const double dTau = d * x;
            const double low = a + smaller(b, p.p0) + smaller(c, p.p1) + dTau + smaller(e, p.p2);
            const double high = a + larger(b, p.p0) + larger(c, p.p1) + dTau + larger(e, p.p2);
            return keepOrNaN(low == high, low);
        }
    }

private:
    [[gnu::always_inline]] static double smaller(double k, exact::Bracket p) {
        const double x = k * p.low;
        const double y = k * p.high;
        return x < y ? x : y;
    }
    [[gnu::always_inline]] static double larger(double k, exact::Bracket p) {
        const double x = k * p.low;
        const double y = k * p.high;
        return x < y ? y : x;
    }
};

// The lanes' math with DIPPR 116's power brackets given: found for a block beforehand.
template <bool kFma>
struct GivenPowers : LaneMath<kFma> {
    double low0, high0, low1, high1, low2, high2;
};

// The ideal gas at P: P / R / T.
struct IdealGas {
    double pressure;
    double gasConstant;

    template <class Math>
    [[gnu::always_inline]] double at(double t, const Math&) const {
        return pressure / gasConstant / t;
    }
};

// The units' arithmetic a loop can leave out: for a temperature in kelvin and a property in
// internal units all of it (kPlain); for a temperature in kelvin and a property unit that only
// scales (and offsets) the value, all but that (kScaled). Subtracting +0 from the temperature,
// dividing it by 1, multiplying or dividing the property by 1 change no value.
enum class Units { kPlain, kScaled, kAny };

// A form between the temperature in K and the property in internal units: T at or below
// 0 K, or not a number, is the scalar call's.
template <class Form>
struct Column {
    Form form;
    LoopUnit temperature;
    LoopUnit property;

    Units units() const {
        if (temperature.factor != 1 || temperature.offset != 0) return Units::kAny;
        if (property.passes) return Units::kPlain;
        return property.multiplier == 1 && property.divisor == 1 ? Units::kScaled : Units::kAny;
    }

    // T in the set's temperature unit; NaN at or below 0 K.
    template <Units kUnits = Units::kAny>
    [[gnu::always_inline]] double setTemperature(double T) const {
        const double absolute = keepOrNaN((T > 0) & (T != kNotSet), T);
        if constexpr (kUnits == Units::kAny)
            return temperature.toUser(absolute);
        else
            return absolute;
    }

    template <Units kUnits = Units::kAny, class Math>
    [[gnu::always_inline]] double at(double T, const Math& math) const {
        return inInternalUnits<kUnits>(form.at(setTemperature<kUnits>(T), math));
    }

    // The form's value in internal units.
    template <Units kUnits = Units::kAny>
    [[gnu::always_inline]] double inInternalUnits(double value) const {
        if constexpr (kUnits == Units::kPlain)
            return value;
        else if constexpr (kUnits == Units::kScaled)
            return choose(value == kNotSet, value, property.factor * value + property.offset);
        else
            return property.toInternal(value);
    }
};

}  // namespace qxm::arrays
