#pragma once

#include <cmath>

namespace qxm::test {

// The relative difference two evaluations of one equation may show from rounding alone: the
// library's result against the value a test computes from the same coefficients.
inline constexpr double kRoundingTolerance = 1e-11;

// |actual - expected| relative to |expected|; 0 when they are equal, infinite when only
// expected is 0, NaN when either is NaN. A test writes
//     EXPECT_LE(relativeDifference(density, expected), kRoundingTolerance) << what;
inline double relativeDifference(double actual, double expected) {
    const double difference = std::abs(actual - expected);
    return difference == 0 ? 0 : difference / std::abs(expected);
}

}  // namespace qxm::test
