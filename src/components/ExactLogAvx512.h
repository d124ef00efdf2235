#pragma once

// ExactMath's logarithm eight values at a time on AVX-512, its table in registers: 32
// subintervals (LogTable.h) read by two two-register permutes and a blend per field, where a
// lookup in the 128-entry table is eight loads a vector. The wider subintervals (|r| <= 2^-6)
// take a longer polynomial; its roundings leave the double-double within 2^-63 of ln x, a few
// thousandths of a unit in the last place of ln T for any T above 3 K, so that it answers about
// as often as the scalar form and, where it answers, gives the C library's log bit for bit.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <limits>

#include "LogTable.h"

namespace qxm::exact::avx512 {

#ifndef QXM_AVX512
#define QXM_AVX512 gnu::target("avx512f,avx512dq,avx2,fma"), gnu::always_inline
#endif

// Every lane (the masked shifts: GCC 12 warns of the unmasked ones' undefined source).
inline constexpr __mmask8 kAll = 0xff;

using SmallLogTable = LogTableOf<32>;
inline constexpr SmallLogTable kSmallLogTable = quad::logTable<32>();

[[QXM_AVX512]] inline __m512d nan() {
    return _mm512_set1_pd(std::numeric_limits<double>::quiet_NaN());
}

// A double-double in each lane.
struct Lanes2 {
    __m512d hi;
    __m512d lo;
};

[[QXM_AVX512]] inline Lanes2 twoSum(__m512d a, __m512d b) {
    const __m512d s = _mm512_add_pd(a, b);
    const __m512d bb = _mm512_sub_pd(s, a);
    return {s, _mm512_add_pd(_mm512_sub_pd(a, _mm512_sub_pd(s, bb)), _mm512_sub_pd(b, bb))};
}

// |a| >= |b|.
[[QXM_AVX512]] inline Lanes2 fastTwoSum(__m512d a, __m512d b) {
    const __m512d s = _mm512_add_pd(a, b);
    return {s, _mm512_sub_pd(b, _mm512_sub_pd(s, a))};
}

[[QXM_AVX512]] inline Lanes2 twoProduct(__m512d a, __m512d b) {
    const __m512d p = _mm512_mul_pd(a, b);
    return {p, _mm512_fmsub_pd(a, b, p)};
}

// The polynomial of the coefficients from the highest power's down, by Horner's rule.
template <class... Lower>
[[QXM_AVX512]] inline __m512d horner(__m512d r, double highest, Lower... lower) {
    __m512d q = _mm512_set1_pd(highest);
    ((q = _mm512_fmadd_pd(q, r, _mm512_set1_pd(lower))), ...);
    return q;
}

// The power of two at or below a positive x (its exponent bits alone).
[[QXM_AVX512]] inline __m512d binadeOf(__m512d x) {
    return _mm512_castsi512_pd(
        _mm512_and_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(0x7ff0000000000000LL)));
}

// One field of 32 entries in four registers.
struct Field {
    __m512d part[4];

    [[QXM_AVX512]] explicit Field(const std::array<double, 32>& values) {
        for (std::size_t i = 0; i < 4; ++i) part[i] = _mm512_loadu_pd(values.data() + 8 * i);
    }

    // The entry at each lane's index (its low five bits).
    [[QXM_AVX512]] __m512d at(__m512i index) const {
        const __m512d low = _mm512_permutex2var_pd(part[0], index, part[1]);
        const __m512d high = _mm512_permutex2var_pd(part[2], index, part[3]);
        const __mmask8 upper = _mm512_test_epi64_mask(index, _mm512_set1_epi64(16));
        return _mm512_mask_blend_pd(upper, low, high);
    }
};

struct LogLanes {
    Field inverses;
    Field logHi;
    Field logLo;

    [[QXM_AVX512]] LogLanes()
        : inverses(kSmallLogTable.inverse),
          logHi(kSmallLogTable.logHi),
          logLo(kSmallLogTable.logLo) {}

    // exact::log of each lane: the C library's log, or NaN where that is not certain or x is
    // not a positive normal number.
    [[QXM_AVX512]] __m512d log(__m512d x) const {
        const Lanes2 ln = logDoubleDouble(x);
        return rounded(ln.hi, ln.lo);
    }

    // ln x within 2^-63; hi NaN where x is not a positive normal number.
    [[QXM_AVX512]] Lanes2 logDoubleDouble(__m512d x) const {
        const __m512i bits = _mm512_castpd_si512(x);
        const __mmask8 usable =
            _mm512_cmp_pd_mask(x, _mm512_set1_pd(std::numeric_limits<double>::min()), _CMP_GE_OQ) &
            _mm512_cmp_pd_mask(x, _mm512_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ);
        const __m512i shifted = _mm512_sub_epi64(bits, _mm512_set1_epi64(kLogOffset));
        const __m512i index = _mm512_maskz_srli_epi64(kAll, shifted, SmallLogTable::kIndexShift);
        const __m512i exponent = _mm512_set1_epi64(static_cast<long long>(0xfff0000000000000ULL));
        const __m512d z =
            _mm512_castsi512_pd(_mm512_sub_epi64(bits, _mm512_and_si512(shifted, exponent)));
        const __m512d k = _mm512_cvtepi64_pd(_mm512_maskz_srai_epi64(kAll, shifted, 52));

        const __m512d inverse = inverses.at(index);
        const __m512d product = _mm512_mul_pd(z, inverse);
        const __m512d productLo = _mm512_fmsub_pd(z, inverse, product);
        const __m512d rHi0 = _mm512_sub_pd(product, _mm512_set1_pd(1));  // exact
        const __m512d rHi = _mm512_add_pd(rHi0, productLo);
        const __m512d rLo = _mm512_sub_pd(productLo, _mm512_sub_pd(rHi, rHi0));
        // ln(1 + r) - r = r^2 (-1/2 + r/3 - ... - r^8/10), to 2^-69 for |r| <= 2^-6.
        const __m512d q = horner(rHi, -1.0 / 10, 1.0 / 9, -1.0 / 8, 1.0 / 7, -1.0 / 6, 1.0 / 5,
                                 -1.0 / 4, 1.0 / 3, -1.0 / 2);
        const __m512d tail = _mm512_mul_pd(_mm512_mul_pd(rHi, rHi), q);

        const __m512d head0 =
            _mm512_add_pd(_mm512_mul_pd(k, _mm512_set1_pd(kLn2Hi)), logHi.at(index));  // exact
        const Lanes2 head = twoSum(head0, rHi);
        const __m512d small = _mm512_add_pd(
            _mm512_add_pd(_mm512_add_pd(head.lo, rLo),
                          _mm512_add_pd(_mm512_mul_pd(k, _mm512_set1_pd(kLn2Lo)), logLo.at(index))),
            tail);
        const Lanes2 sum = twoSum(head.hi, small);
        return {_mm512_mask_mov_pd(nan(), usable, sum.hi), sum.lo};
    }

private:
    // roundedOrNaN (ExactMath.h) with the error bound of this logarithm.
    [[QXM_AVX512]] static __m512d rounded(__m512d hi, __m512d lo) {
        const __m512d magnitude = _mm512_abs_pd(hi);
        const __m512d binade = binadeOf(magnitude);
        const __m512d limit = _mm512_mul_pd(binade, _mm512_set1_pd(0.47 * 0x1p-52));
        const __m512d off = _mm512_add_pd(_mm512_abs_pd(lo), _mm512_set1_pd(0x1p-63));
        // Ordered compares: a NaN hi is not clear.
        const __mmask8 clear = _mm512_cmp_pd_mask(off, limit, _CMP_LT_OQ) &
                               _mm512_cmp_pd_mask(magnitude, binade, _CMP_NEQ_OQ);
        return _mm512_mask_mov_pd(nan(), clear, hi);
    }
};

// The lanes (eight indices from first) that which holds, appended to list at count; the new
// count. list has room for 7 more.
[[QXM_AVX512]] inline std::size_t appendLanes(__mmask8 which, std::size_t first,
                                              std::uint64_t* list, std::size_t count) {
    const __m512i index = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(first)),
                                           _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
    _mm512_storeu_si512(list + count, _mm512_maskz_compress_epi64(which, index));
    return count + static_cast<std::size_t>(__builtin_popcount(which));
}

// The lanes of values[i], i < size, eight at a time.
[[QXM_AVX512]] inline __mmask8 heldLanes(std::size_t i, std::size_t size) {
    return size - i >= 8 ? 0xff : static_cast<__mmask8>((1u << (size - i)) - 1);
}

// values[i] = exact::log(values[i]) for i < size, eight at a time; the indices of those left
// NaN go to unsure, which has room for size + 7. Returns how many there are.
[[gnu::target("avx512f,avx512dq,avx2,fma")]] inline std::size_t logInPlace(double* values,
                                                                           std::size_t size,
                                                                           std::uint64_t* unsure) {
    const LogLanes lanes;
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; i += 8) {
        const __mmask8 held = heldLanes(i, size);
        const __m512d log = lanes.log(_mm512_maskz_loadu_pd(held, values + i));
        _mm512_mask_storeu_pd(values + i, held, log);
        count = appendLanes(held & _mm512_cmp_pd_mask(log, log, _CMP_UNORD_Q), i, unsure, count);
    }
    return count;
}

// The indices of the values[i], i < size, that are not finite, into list (room for size + 7);
// returns how many.
[[gnu::target("avx512f,avx512dq,avx2,fma")]] inline std::size_t listNotFinite(const double* values,
                                                                              std::size_t size,
                                                                              std::uint64_t* list) {
    std::size_t count = 0;
    const __m512d largest = _mm512_set1_pd(std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < size; i += 8) {
        const __mmask8 held = heldLanes(i, size);
        const __m512d magnitude = _mm512_abs_pd(_mm512_maskz_loadu_pd(held, values + i));
        count =
            appendLanes(held & _mm512_cmp_pd_mask(magnitude, largest, _CMP_NLE_UQ), i, list, count);
    }
    return count;
}

}  // namespace qxm::exact::avx512
