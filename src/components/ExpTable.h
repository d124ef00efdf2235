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

struct ExpTable {
    static constexpr std::size_t kEntries = 128;
    std::array<double, 128> powerHi;
    std::array<double, 128> powerLo;
};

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

constexpr ExpTable expTable() {
    ExpTable table{};
    const Quad ln2 = ln(2);
    for (std::size_t j = 0; j < ExpTable::kEntries; ++j) {
        const Quad power = exp(ln2 * static_cast<Quad>(j) / ExpTable::kEntries);
        const double hi = static_cast<double>(power);
        table.powerHi[j] = hi;
        table.powerLo[j] = static_cast<double>(power - hi);
    }
    return table;
}

}  // namespace quad

inline constexpr ExpTable kExpTable = quad::expTable();
inline constexpr double kStepHi = quad::roundedTo42Bits(quad::ln(2) / ExpTable::kEntries);
inline constexpr double kStepLo = static_cast<double>(quad::ln(2) / ExpTable::kEntries - kStepHi);

}  // namespace qxm::exact
