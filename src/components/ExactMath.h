#pragma once

// Logarithms and powers that a loop over an array can evaluate in vector registers and that
// give, bit for bit, what the C library's log and pow give. Where a form adds a logarithm to terms
// that cancel (DIPPR 101 and 115, the extended Antoine equation), one unit in the last place of ln
// T becomes dozens in the property, so it cannot come from a vector library that is merely close;
// so does a power inside a power (DIPPR 105). Each is computed as a double-double, rounded, and
// answered only where that rounding cannot differ from the library's, whose error stays below 0.52
// units in the last place: the value lies more than 0.03 units from the midpoint between two
// doubles. Anywhere else (about 6 % of temperatures, and every argument that is not a positive
// normal number) the answer is NaN, which sends that temperature to the C library's log. No branch
// depends on the value.
//
// kFma selects fused multiply-adds for the error-free products (a target that has them) or
// Dekker's splitting (any x86-64); both give the same answers.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ExpTable.h"
#include "LogTable.h"

namespace qxm::exact {

struct DoubleDouble {
    double hi;
    double lo;
};

[[gnu::always_inline]] inline DoubleDouble twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// |a| >= |b|.
[[gnu::always_inline]] inline DoubleDouble fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

template <bool kFma>
[[gnu::always_inline]] inline DoubleDouble twoProduct(double a, double b) {
    const double p = a * b;
    if constexpr (kFma) {
        return {p, __builtin_fma(a, b, -p)};
    } else {
        constexpr double kSplitter = 134217729.0;  // 2^27 + 1
        const double ta = kSplitter * a;
        const double ah = ta - (ta - a);
        const double al = a - ah;
        const double tb = kSplitter * b;
        const double bh = tb - (tb - b);
        const double bl = b - bh;
        return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
    }
}

template <bool kFma>
[[gnu::always_inline]] inline double mulAdd(double a, double b, double c) {
    if constexpr (kFma)
        return __builtin_fma(a, b, c);
    else
        return a * b + c;
}

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// which ? a : b through bit masks: a loop that also calls a vector function keeps no branch.
[[gnu::always_inline]] inline double choose(bool which, double a, double b) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(which);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
}

// value, or NaN where keep is false.
[[gnu::always_inline]] inline double keepOrNaN(bool keep, double value) {
    return choose(keep, value, kNaN);
}

// r.hi when it is the correctly rounded value of the exact result, which lies within error of
// r.hi + r.lo, and the library's result, within 0.52 units of the exact one, is the same;
// else NaN. A power of two (its lower neighbour is nearer) is left to the library as well.
[[gnu::always_inline]] inline double roundedOrNaN(DoubleDouble r, double error) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(r.hi);
    const double binade = std::bit_cast<double>(bits & 0xfff0000000000000ULL);  // sign, exponent
    const double ulp = std::fabs(binade) * 0x1p-52;
    const bool exact = (r.lo == 0) & (error == 0);
    const bool clear = (((std::fabs(r.lo) + error < 0.47 * ulp) & (r.hi != binade)) | exact) &
                       (std::fabs(r.hi) <= std::numeric_limits<double>::max());
    return keepOrNaN(clear, r.hi);
}

// The doubles between which a result lies: low <= value <= high.
struct Bracket {
    double low;
    double high;
};

// The double places units in the last place above positive x (below for a negative places).
[[gnu::always_inline]] inline double stepped(double x, std::int64_t places) {
    return std::bit_cast<double>(std::bit_cast<std::int64_t>(x) + places);
}

// The doubles between which the C library's pow(x, 2) lies: x * x alone where the exact square
// is clear of the midpoint between two doubles (as in roundedOrNaN), else x * x and its
// neighbour on the exact square's side.
template <bool kFma>
[[gnu::always_inline]] inline Bracket squareBracket(double x) {
    const DoubleDouble square = twoProduct<kFma>(x, x);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(square.hi);
    const double ulp = std::bit_cast<double>(bits & 0x7ff0000000000000ULL) * 0x1p-52;
    const bool near = std::fabs(square.lo) >= 0.47 * ulp;
    return {stepped(square.hi, -static_cast<std::int64_t>(near & (square.lo < 0))),
            stepped(square.hi, static_cast<std::int64_t>(near & (square.lo > 0)))};
}

// ln x as a double-double within 2^-66 of it: ln x = k ln 2 + ln z = k ln 2 - ln(1/c) +
// ln(1 + r), r = z/c - 1, with c the midpoint of z's subinterval (LogTable.h), |r| <= 2^-8.
// hi is NaN where x is not a positive normal number.
template <bool kFma>
[[gnu::always_inline]] inline DoubleDouble logDoubleDouble(double x) {
    const bool usable =
        (x >= std::numeric_limits<double>::min()) & (x <= std::numeric_limits<double>::max());
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t shifted = bits - kLogOffset;
    const std::size_t entry = (shifted >> kLogIndexShift) % LogTable::kEntries;
    const double z = std::bit_cast<double>(bits - (shifted & 0xfff0000000000000ULL));
    // k + 2048 in the low bits of 2^52's mantissa: k exactly, without a conversion.
    const double k =
        std::bit_cast<double>(((shifted + (2048ULL << 52)) >> 52) | 0x4330000000000000ULL) -
        (0x1p52 + 2048);

    const DoubleDouble product = twoProduct<kFma>(z, kLogTable.inverse[entry]);
    const DoubleDouble r = fastTwoSum(product.hi - 1, product.lo);  // exact
    // ln(1 + r) - r = r^2 (-1/2 + r/3 - ... + r^5/7), to 2^-67 for |r| <= 2^-8.
    double q = 1.0 / 7;
    q = mulAdd<kFma>(q, r.hi, -1.0 / 6);
    q = mulAdd<kFma>(q, r.hi, 1.0 / 5);
    q = mulAdd<kFma>(q, r.hi, -1.0 / 4);
    q = mulAdd<kFma>(q, r.hi, 1.0 / 3);
    q = mulAdd<kFma>(q, r.hi, -1.0 / 2);
    const double tail = r.hi * r.hi * q;

    const DoubleDouble head =
        twoSum(k * kLn2Hi + kLogTable.logHi[entry], r.hi);  // the first sum exact
    const DoubleDouble sum =
        twoSum(head.hi, ((head.lo + r.lo) + (k * kLn2Lo + kLogTable.logLo[entry])) + tail);
    // The polynomial's truncation and roundings, the table's low parts: below 2^-66.
    return {keepOrNaN(usable, sum.hi), sum.lo};
}

template <bool kFma>
[[gnu::always_inline]] inline double log(double x) {
    return roundedOrNaN(logDoubleDouble<kFma>(x), 0x1p-65);
}

// e^z as a double-double within 2^-68 of it relatively, for z = z.hi + z.lo with |z.lo| at
// most a few units in the last place of z.hi: e^z = 2^(n/128) e^r, n = 128 m + j, so that
// 2^(n/128) = 2^m 2^(j/128) (ExpTable.h), and |r| <= ln 2/256 (a little more where n's rounding
// is off). hi is NaN where |z.hi| is 700 or more or not a number (the result not normal).
template <bool kFma>
[[gnu::always_inline]] inline DoubleDouble expDoubleDouble(DoubleDouble z) {
    const bool usable = std::fabs(z.hi) < 700;
    const double zHi = choose(usable, z.hi, 0.0);
    const double zLo = choose(usable, z.lo, 0.0);
    // n in the low bits of 1.5 2^52's mantissa: n exactly, without a conversion.
    constexpr double kShifter = 0x1.8p52;
    constexpr double kInverseStep = static_cast<double>(ExpTable::kEntries / quad::ln(2));
    const double shifted = zHi * kInverseStep + kShifter;
    const double n = shifted - kShifter;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(shifted) -
                               std::bit_cast<std::uint64_t>(kShifter);  // n modulo 2^64
    const std::size_t entry = bits % ExpTable::kEntries;
    // 2^m from m's low eleven bits, m + 1023 being in [1, 2046] for such z.
    const double scale = std::bit_cast<double>(((bits >> 7) + 1023) << 52);

    // The first difference exact: n kStepHi is, and it is near zHi.
    const DoubleDouble r = twoSum(zHi - n * kStepHi, zLo - n * kStepLo);
    const double rHi = r.hi;
    // e^r - 1 - r = r^2 (1/2 + r/6 + ... + r^4/720), to 2^-71 for |r| <= 2^-8.
    double q = 1.0 / 720;
    q = mulAdd<kFma>(q, rHi, 1.0 / 120);
    q = mulAdd<kFma>(q, rHi, 1.0 / 24);
    q = mulAdd<kFma>(q, rHi, 1.0 / 6);
    q = mulAdd<kFma>(q, rHi, 1.0 / 2);
    const double tail = rHi * rHi * q;
    const DoubleDouble head = fastTwoSum(1, rHi);
    const double headLo = head.lo + (r.lo + tail);

    const double powerHi = kExpTable.powerHi[entry];
    const DoubleDouble product = twoProduct<kFma>(powerHi, head.hi);
    const DoubleDouble result = fastTwoSum(
        product.hi, product.lo + (powerHi * headLo + kExpTable.powerLo[entry] * head.hi));
    return {keepOrNaN(usable, result.hi * scale), result.lo * scale};
}

// x^y as a double-double, given ln x as one (logDoubleDouble's): e^(y ln x), within
// 2^-65 (|y| + 1/2) of it relatively; hi NaN where |y ln x| is 512 or more, beyond which the
// C library's pow may be more than 0.53 units in the last place off.
template <bool kFma>
[[gnu::always_inline]] inline DoubleDouble powDoubleDouble(DoubleDouble logX, double y) {
    const DoubleDouble product = twoProduct<kFma>(y, logX.hi);
    const DoubleDouble power = expDoubleDouble<kFma>({product.hi, product.lo + y * logX.lo});
    return {keepOrNaN(std::fabs(product.hi) < 512, power.hi), power.lo};
}

template <bool kFma>
[[gnu::always_inline]] inline double powError(DoubleDouble power, double y) {
    return std::fabs(power.hi) * (std::fabs(y) + 0.5) * 0x1p-65;
}

// pow(x, y) as the C library gives it (within 0.53 units in the last place there), bit for
// bit, for x a positive normal number; NaN where that is not certain (about 6 % of arguments,
// as for log) or the result would not be a normal number.
template <bool kFma>
[[gnu::always_inline]] inline double pow(double x, double y) {
    const DoubleDouble power = powDoubleDouble<kFma>(logDoubleDouble<kFma>(x), y);
    return roundedOrNaN(power, powError<kFma>(power, y));
}

// The doubles between which the C library's pow(x, y) lies, given ln x (logDoubleDouble's):
// pow's answer alone where it has one, else that and its neighbour on the exact power's side
// (both neighbours beside a power of two); NaN where pow gives NaN for not being normal.
template <bool kFma>
[[gnu::always_inline]] inline Bracket powBracketOfLog(DoubleDouble logX, double y) {
    const DoubleDouble power = powDoubleDouble<kFma>(logX, y);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(power.hi);
    const double binade = std::bit_cast<double>(bits & 0x7ff0000000000000ULL);
    const bool twoPower = power.hi == binade;
    const bool near =
        (std::fabs(power.lo) + powError<kFma>(power, y) >= 0.47 * binade * 0x1p-52) | twoPower;
    return {stepped(power.hi, -static_cast<std::int64_t>(near & ((power.lo < 0) | twoPower))),
            stepped(power.hi, static_cast<std::int64_t>(near & ((power.lo > 0) | twoPower)))};
}

template <bool kFma>
[[gnu::always_inline]] inline Bracket powBracket(double x, double y) {
    return powBracketOfLog<kFma>(logDoubleDouble<kFma>(x), y);
}

}  // namespace qxm::exact
