// The exact powers the array loops take: wherever they answer, the C library's pow bit for bit,
// with and without fused multiply-adds; NaN where they cannot be sure or the result is not a
// normal number. The same of the AVX-512 lanes' logarithm and power brackets.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vector>

#include "components/ExactMath.h"
#include "components/ExactPowAvx512.h"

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

bool hasAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}

// x from 1e-9 to 1e4 and the values beside powers of two, 0, negatives and non-numbers.
std::vector<double> arguments() {
    std::vector<double> x;
    for (double v = 1e-9; v < 1e4; v *= 1.00071) x.push_back(v);
    for (const double v :
         {2.0, 0.5, 1.0, 0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::denorm_min()})
        x.push_back(v);
    return x;
}

TEST(ExactLogAvx512, AnswersAreTheLibrarysLogBitForBitAndListsTheRest) {
    if (!hasAvx512()) GTEST_SKIP() << "this processor has no AVX-512";
    const std::vector<double> x = arguments();
    std::vector<double> logs = x;
    std::vector<std::uint64_t> unsure(x.size() + 7);
    const std::size_t count = qxm::exact::avx512::logInPlace(logs.data(), x.size(), unsure.data());
    std::vector<std::uint64_t> expectedUnsure;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::isnan(logs[i])) {
            expectedUnsure.push_back(i);
            continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(logs[i]),
                  std::bit_cast<std::uint64_t>(std::log(x[i])))
            << "ln " << x[i];
    }
    unsure.resize(count);
    EXPECT_EQ(unsure, expectedUnsure);
    EXPECT_LT(count, x.size() / 10);
    for (std::size_t i = x.size() - 6; i < x.size(); ++i)
        EXPECT_TRUE(std::isnan(logs[i])) << "ln " << x[i];  // 1 among them
}

struct Bracket {
    double low, high;
};

[[gnu::target("avx512f,avx512dq,avx2,fma")]] std::vector<Bracket> powBrackets(
    const std::vector<double>& x, double y) {
    const qxm::exact::avx512::PowLanes lanes;
    std::vector<Bracket> brackets(x.size());
    for (std::size_t i = 0; i + 8 <= x.size(); i += 8) {
        const auto bracket = lanes.powBracket(_mm512_loadu_pd(&x[i]), _mm512_set1_pd(y));
        double low[8], high[8];
        _mm512_storeu_pd(low, bracket.low);
        _mm512_storeu_pd(high, bracket.high);
        for (std::size_t j = 0; j < 8; ++j) brackets[i + j] = {low[j], high[j]};
    }
    return brackets;
}

TEST(ExactPowAvx512, BracketsHoldTheLibrarysPowAndAreMostlyOneDouble) {
    if (!hasAvx512()) GTEST_SKIP() << "this processor has no AVX-512";
    std::vector<double> x = arguments();
    x.resize(x.size() / 8 * 8);
    for (const double y : {0.22099, 0.35, 2.0 / 3.0, 4.0 / 3.0, -0.4, 1.7, 37.5}) {
        std::size_t single = 0;
        std::size_t answered = 0;
        const std::vector<Bracket> brackets = powBrackets(x, y);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const auto [low, high] = brackets[i];
            if (std::isnan(low)) continue;
            ++answered;
            const double library = std::pow(x[i], y);
            ASSERT_TRUE(low <= library && library <= high)
                << x[i] << "^" << y << ": " << library << " outside " << low << ", " << high;
            ASSERT_LE(std::bit_cast<std::uint64_t>(high) - std::bit_cast<std::uint64_t>(low), 2u);
            single += low == high;
        }
        // The bound on a power's error grows with |y|, and with it the share too close to call.
        const std::size_t tenths = std::fabs(y) < 2 ? 9 : 8;
        EXPECT_GT(single, answered * tenths / 10) << y;
        EXPECT_GT(answered, x.size() / 3) << y;
    }
}

}  // namespace
