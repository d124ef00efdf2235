#pragma once

// ExactMath's exponential and powers eight values at a time on AVX-512, with the logarithm of
// ExactLogAvx512.h: the table of 32 powers of two (ExpTable.h) in registers, |r| <= ln 2/64 and
// a longer polynomial. The power's double-double is within 2^-63 (|y| + 1) of x^y relatively,
// the logarithm's error carried through y; the brackets allow for that.

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "ExactLogAvx512.h"
#include "ExactMath.h"
#include "ExpTable.h"

namespace qxm::exact::avx512 {

using SmallExpTable = ExpTableOf<32>;
inline constexpr SmallExpTable kSmallExpTable = quad::expTable<32>();

// The doubles between which a result lies in each lane.
struct Bracket8 {
    __m512d low;
    __m512d high;
};

struct PowLanes {
    LogLanes logs;
    Field powerHi;
    Field powerLo;

    [[QXM_AVX512]] PowLanes() : powerHi(kSmallExpTable.powerHi), powerLo(kSmallExpTable.powerLo) {}

    // e^z, z = z.hi + z.lo, as exact::expDoubleDouble: hi NaN where |z.hi| is 700 or more.
    [[QXM_AVX512]] Lanes2 exp(Lanes2 z) const {
        const __mmask8 usable =
            _mm512_cmp_pd_mask(_mm512_abs_pd(z.hi), _mm512_set1_pd(700), _CMP_LT_OQ);
        const __m512d zHi = _mm512_maskz_mov_pd(usable, z.hi);
        const __m512d zLo = _mm512_maskz_mov_pd(usable, z.lo);
        constexpr double kShifter = 0x1.8p52;
        constexpr double kInverseStep = static_cast<double>(SmallExpTable::kEntries / quad::ln(2));
        const __m512d shifted = _mm512_add_pd(_mm512_mul_pd(zHi, _mm512_set1_pd(kInverseStep)),
                                              _mm512_set1_pd(kShifter));
        const __m512d n = _mm512_sub_pd(shifted, _mm512_set1_pd(kShifter));
        const __m512i bits = _mm512_sub_epi64(_mm512_castpd_si512(shifted),
                                              _mm512_castpd_si512(_mm512_set1_pd(kShifter)));
        // 2^m from m's low eleven bits, m + 1023 being in [1, 2046] for such z.
        const __m512i biased =
            _mm512_add_epi64(_mm512_maskz_srli_epi64(kAll, bits, 5), _mm512_set1_epi64(1023));
        const __m512d scale = _mm512_castsi512_pd(_mm512_maskz_slli_epi64(kAll, biased, 52));

        constexpr double kStepHi = kStepHiOf<SmallExpTable::kEntries>;
        constexpr double kStepLo = kStepLoOf<SmallExpTable::kEntries>;
        const Lanes2 r = twoSum(_mm512_sub_pd(zHi, _mm512_mul_pd(n, _mm512_set1_pd(kStepHi))),
                                _mm512_sub_pd(zLo, _mm512_mul_pd(n, _mm512_set1_pd(kStepLo))));
        // e^r - 1 - r = r^2 (1/2 + r/6 + ... + r^6/8!), to 2^-76 for |r| <= ln 2/64.
        const __m512d q =
            horner(r.hi, 1.0 / 40320, 1.0 / 5040, 1.0 / 720, 1.0 / 120, 1.0 / 24, 1.0 / 6, 1.0 / 2);
        const __m512d tail = _mm512_mul_pd(_mm512_mul_pd(r.hi, r.hi), q);
        const Lanes2 head = fastTwoSum(_mm512_set1_pd(1), r.hi);
        const __m512d headLo = _mm512_add_pd(head.lo, _mm512_add_pd(r.lo, tail));

        const __m512d hi = powerHi.at(bits);
        const Lanes2 product = twoProduct(hi, head.hi);
        const Lanes2 result = fastTwoSum(
            product.hi,
            _mm512_add_pd(product.lo, _mm512_add_pd(_mm512_mul_pd(hi, headLo),
                                                    _mm512_mul_pd(powerLo.at(bits), head.hi))));
        return {_mm512_mask_mov_pd(nan(), usable, _mm512_mul_pd(result.hi, scale)),
                _mm512_mul_pd(result.lo, scale)};
    }

    // x^y given ln x: hi NaN where |y ln x| is 512 or more (exact::powDoubleDouble).
    [[QXM_AVX512]] Lanes2 pow(Lanes2 logX, __m512d y) const {
        const Lanes2 product = twoProduct(y, logX.hi);
        const Lanes2 power =
            exp({product.hi, _mm512_add_pd(product.lo, _mm512_mul_pd(y, logX.lo))});
        const __mmask8 moderate =
            _mm512_cmp_pd_mask(_mm512_abs_pd(product.hi), _mm512_set1_pd(512), _CMP_LT_OQ);
        return {_mm512_mask_mov_pd(nan(), moderate, power.hi), power.lo};
    }

    // The doubles between which the C library's pow(x, y) lies (exact::powBracket), for a
    // positive x; both NaN where pow is not normal or x is not a positive normal number.
    [[QXM_AVX512]] Bracket8 powBracket(__m512d x, __m512d y) const {
        return powBracketOfLog(logs.logDoubleDouble(x), y);
    }

    // The same given ln x (LogLanes::logDoubleDouble).
    [[QXM_AVX512]] Bracket8 powBracketOfLog(Lanes2 logX, __m512d y) const {
        const Lanes2 power = pow(logX, y);
        const __m512d binade = binadeOf(power.hi);
        const __m512d error = _mm512_mul_pd(
            _mm512_mul_pd(power.hi, _mm512_add_pd(_mm512_abs_pd(y), _mm512_set1_pd(1))),
            _mm512_set1_pd(0x1p-63));
        const __mmask8 twoPower = _mm512_cmp_pd_mask(power.hi, binade, _CMP_EQ_OQ);
        const __mmask8 near =
            _mm512_cmp_pd_mask(_mm512_add_pd(_mm512_abs_pd(power.lo), error),
                               _mm512_mul_pd(binade, _mm512_set1_pd(0.47 * 0x1p-52)), _CMP_GE_OQ) |
            twoPower;
        const __m512d zero = _mm512_setzero_pd();
        const __mmask8 below = near & (_mm512_cmp_pd_mask(power.lo, zero, _CMP_LT_OQ) | twoPower);
        const __mmask8 above = near & (_mm512_cmp_pd_mask(power.lo, zero, _CMP_GT_OQ) | twoPower);
        const __m512i bits = _mm512_castpd_si512(power.hi);
        const __m512i one = _mm512_set1_epi64(1);
        return {_mm512_castsi512_pd(_mm512_mask_sub_epi64(bits, below, bits, one)),
                _mm512_castsi512_pd(_mm512_mask_add_epi64(bits, above, bits, one))};
    }
};

// (1 + (1 - reduced[i])^d) ln b for i < size, eight at a time, as a double-double (hi[i], lo[i])
// given ln b: the C library's inner power; hi NaN where 1 + that power is not certain, the power
// is not normal or the product is 512 or more (arrays::Dippr105). Its exponential is left to a
// loop of its own (expInPlace), whose table alone then holds registers.
[[gnu::target("avx512f,avx512dq,avx2,fma")]] inline void dippr105Exponents(
    const double* reduced, double* hi, double* lo, std::size_t size, double d, DoubleDouble logB) {
    const PowLanes lanes;
    const __m512d y = _mm512_set1_pd(d);
    const __m512d logBHi = _mm512_set1_pd(logB.hi);
    const __m512d logBLo = _mm512_set1_pd(logB.lo);
    const __m512d one = _mm512_set1_pd(1);
    for (std::size_t i = 0; i < size; i += 8) {
        const __mmask8 held = heldLanes(i, size);
        const __m512d base = _mm512_sub_pd(one, _mm512_maskz_loadu_pd(held, reduced + i));
        const Bracket8 inner = lanes.powBracket(base, y);
        const __m512d exponent = _mm512_add_pd(one, inner.low);
        const Lanes2 product = twoProduct(exponent, logBHi);
        const __mmask8 usable =
            _mm512_cmp_pd_mask(exponent, _mm512_add_pd(one, inner.high), _CMP_EQ_OQ) &
            _mm512_cmp_pd_mask(_mm512_abs_pd(product.hi), _mm512_set1_pd(512), _CMP_LT_OQ);
        _mm512_mask_storeu_pd(hi + i, held, _mm512_mask_mov_pd(nan(), usable, product.hi));
        _mm512_mask_storeu_pd(lo + i, held, _mm512_fmadd_pd(exponent, logBLo, product.lo));
    }
}

// hi[i] = e^(hi[i] + lo[i]) for i < size, eight at a time (PowLanes::exp, its high part): within
// a unit of the correctly rounded value; NaN where hi[i] is NaN or its magnitude 700 or more.
[[gnu::target("avx512f,avx512dq,avx2,fma")]] inline void expInPlace(double* hi, const double* lo,
                                                                    std::size_t size) {
    const PowLanes lanes;
    for (std::size_t i = 0; i < size; i += 8) {
        const __mmask8 held = heldLanes(i, size);
        const Lanes2 z{_mm512_maskz_loadu_pd(held, hi + i), _mm512_maskz_loadu_pd(held, lo + i)};
        _mm512_mask_storeu_pd(hi + i, held, lanes.exp(z).hi);
    }
}

// The brackets of the C library's pow(x[i], y) for each of the exponents, i < size, eight at a
// time, from one logarithm of each x: low[j][i] <= pow(x[i], exponents[j]) <= high[j][i]; NaN
// where x[i] is not a positive normal number or the power not normal. The logarithms first (into
// low[0] and high[0]), then the powers one exponent at a time, so that only one table at a time
// holds registers.
template <std::size_t N>
[[gnu::target("avx512f,avx512dq,avx2,fma")]] inline void powBrackets(
    const double* x, std::size_t size, const std::array<double, N>& exponents,
    const std::array<double*, N>& low, const std::array<double*, N>& high) {
    double* logHi = low[0];
    double* logLo = high[0];
    {
        const LogLanes logs;
        for (std::size_t i = 0; i < size; i += 8) {
            const __mmask8 held = heldLanes(i, size);
            const Lanes2 logX = logs.logDoubleDouble(_mm512_maskz_loadu_pd(held, x + i));
            _mm512_mask_storeu_pd(logHi + i, held, logX.hi);
            _mm512_mask_storeu_pd(logLo + i, held, logX.lo);
        }
    }
    const PowLanes lanes;
    // The last exponent first: its brackets do not overwrite the logarithms the others read.
    for (std::size_t j = N; j-- > 0;) {
        const __m512d y = _mm512_set1_pd(exponents[j]);
        for (std::size_t i = 0; i < size; i += 8) {
            const __mmask8 held = heldLanes(i, size);
            const Lanes2 logX{_mm512_maskz_loadu_pd(held, logHi + i),
                              _mm512_maskz_loadu_pd(held, logLo + i)};
            const Bracket8 power = lanes.powBracketOfLog(logX, y);
            _mm512_mask_storeu_pd(low[j] + i, held, power.low);
            _mm512_mask_storeu_pd(high[j] + i, held, power.high);
        }
    }
}

}  // namespace qxm::exact::avx512
