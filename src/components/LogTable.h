#pragma once

// The table of ExactMath's logarithm, computed by the compiler in quadruple precision.
//
// ln x = k ln 2 + ln z with z in [0.6875, 1.375): x's bits less those of 0.6875 carry k in
// their top twelve and the subinterval of z in the next seven (five for the 32 subintervals
// of ExactLogAvx512.h). Each of the 128 subintervals has the inverse of its midpoint, and -ln
// of that inverse split into a part of 42 fractional bits (so that k ln2Hi + logHi is exact
// for any exponent k) and the rest, each within 2^-96 of the quadruple value.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace qxm::exact {

// One array a field; the subinterval is the next log2(N) bits after k.
template <std::size_t N>
struct LogTableOf {
    static constexpr std::size_t kEntries = N;
    static constexpr int kIndexShift = 52 - std::countr_zero(N);
    std::array<double, N> inverse;
    std::array<double, N> logHi;
    std::array<double, N> logLo;
};
using LogTable = LogTableOf<128>;

inline constexpr std::uint64_t kLogOffset = 0x3fe6000000000000ULL;  // the bits of 0.6875
inline constexpr int kLogIndexShift = LogTable::kIndexShift;

namespace quad {

using Quad = __float128;

// ln q for q in [0.5, 2], to about 2^-112: 2 atanh(s), s = (q - 1)/(q + 1), |s| <= 1/3.
constexpr Quad ln(Quad q) {
    const Quad s = (q - 1) / (q + 1);
    const Quad s2 = s * s;
    Quad term = s;
    Quad sum = 0;
    for (int n = 1; n < 160; n += 2) {
        sum += term / n;
        term *= s2;
    }
    return 2 * sum;
}

// q rounded to a multiple of 2^-42 (|q| < 2^20).
constexpr double roundedTo42Bits(Quad q) {
    const Quad scaled = q * static_cast<Quad>(0x1p42);
    const auto n = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return static_cast<double>(n) * 0x1p-42;
}

template <std::size_t N = 128>
constexpr LogTableOf<N> logTable() {
    using Table = LogTableOf<N>;
    Table table{};
    for (std::size_t i = 0; i < N; ++i) {
        const double lowest = std::bit_cast<double>(kLogOffset + (i << Table::kIndexShift));
        const double beyond = std::bit_cast<double>(kLogOffset + ((i + 1) << Table::kIndexShift));
        const double inverse = 2 / (lowest + beyond);
        const Quad log = -ln(inverse);
        const double hi = roundedTo42Bits(log);
        table.inverse[i] = inverse;
        table.logHi[i] = hi;
        table.logLo[i] = static_cast<double>(log - hi);
    }
    return table;
}

}  // namespace quad

inline constexpr LogTable kLogTable = quad::logTable();
inline constexpr double kLn2Hi = quad::roundedTo42Bits(quad::ln(2));
inline constexpr double kLn2Lo = static_cast<double>(quad::ln(2) - kLn2Hi);

}  // namespace qxm::exact
