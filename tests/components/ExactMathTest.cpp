// The exact powers the array loops take: wherever they answer, the C library's pow bit for bit,
// with and without fused multiply-adds; NaN where they cannot be sure or the result is not a
// normal number.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "components/ExactMath.h"

namespace {

template <bool kFma>
void expectLibraryPowers() {
    // The exponents of DIPPR 105 and 116, a negative and a large one, and the second powers
    // of DIPPR 105 (bases far from 1 and near it, exponents in [1, 2]).
    const double exponents[] = {0.22099, 0.35, 2.0 / 3.0, 4.0 / 3.0, -0.4, 1.7, 37.5};
    std::size_t answered = 0;
    std::size_t asked = 0;
    for (double x = 1e-9; x < 1e4; x *= 1.00071) {
        for (const double y : exponents) {
            ++asked;
            const double power = qxm::exact::pow<kFma>(x, y);
            if (std::isnan(power)) continue;
            ++answered;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(power),
                      std::bit_cast<std::uint64_t>(std::pow(x, y)))
                << x << "^" << y << ": " << power << " against " << std::pow(x, y);
        }
    }
    EXPECT_GT(answered, asked * 9 / 10);
}

TEST(ExactPow, AnswersAreTheLibrarysPowBitForBit) {
    expectLibraryPowers<false>();
    expectLibraryPowers<true>();
}

TEST(ExactPow, LeavesWhatItCannotAnswerAsNaN) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double x, y;
    };
    for (const Case c :
         {Case{0, 0.5}, Case{-2, 2}, Case{tiny, 0.5}, Case{kInfinity, 1}, Case{std::nan(""), 1},
          Case{2, std::nan("")}, Case{1e300, 3}, Case{1e-300, 3}, Case{2, 2}, Case{4, 0.5}}) {
        EXPECT_TRUE(std::isnan(qxm::exact::pow<false>(c.x, c.y))) << c.x << "^" << c.y;
    }
}

}  // namespace
