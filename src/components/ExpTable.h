#pragma once

// The table of ExactMath's exponential, computed by the compiler in quadruple precision.
//
// exp(z) = 2^(k/128) exp(r), |r| <= ln 2/256: each of the 128 fractions j/128 has 2^(j/128)
// as a double and the rest, within 2^-110 of the quadruple value. ln 2/128 is split the same
// way as ln 2 in LogTable.h: a part of 42 fractional bits, so that k times it is exact for any
// k the exponential takes, and the rest.

#include <array>
#include <cstddef>

#include "LogTable.h"

namespace qxm::exact {

template <std::size_t N>
struct ExpTableOf {
    static constexpr std::size_t kEntries = N;
    std::array<double, N> powerHi;
    std::array<double, N> powerLo;
};
using ExpTable = ExpTableOf<128>;

namespace quad {

// e^q for |q| <= 1, to about 2^-112.
constexpr Quad exp(Quad q) {
    Quad term = 1;
    Quad sum = 1;
    for (int n = 1; n < 40; ++n) {
        term *= q / n;
        sum += term;
    }
    return sum;
}

template <std::size_t N = 128>
constexpr ExpTableOf<N> expTable() {
    ExpTableOf<N> table{};
    const Quad ln2 = ln(2);
    for (std::size_t j = 0; j < N; ++j) {
        const Quad power = exp(ln2 * static_cast<Quad>(j) / N);
        const double hi = static_cast<double>(power);
        table.powerHi[j] = hi;
        table.powerLo[j] = static_cast<double>(power - hi);
    }
    return table;
}

}  // namespace quad

inline constexpr ExpTable kExpTable = quad::expTable();
// ln 2/N in two parts.
template <std::size_t N>
inline constexpr double kStepHiOf = quad::roundedTo42Bits(quad::ln(2) / N);
template <std::size_t N>
inline constexpr double kStepLoOf = static_cast<double>(quad::ln(2) / N - kStepHiOf<N>);
inline constexpr double kStepHi = kStepHiOf<ExpTable::kEntries>;
inline constexpr double kStepLo = kStepLoOf<ExpTable::kEntries>;

}  // namespace qxm::exact
