#pragma once

#include <cmath>

namespace qxm::test {

// The relative difference two evaluations of one equation may show from rounding alone: the
// library's result against the value a test computes from the same coefficients.
inline constexpr double kRoundingTolerance = 1e-11;

// True when actual lies within kRoundingTolerance of expected, relative to expected (so an
// expected 0 asks for 0 exactly). A test writes
//     EXPECT_PRED2(nearlyEqual, density, expected) << what;
// which shows both values when they differ.
inline bool nearlyEqual(double actual, double expected) {
    return std::abs(actual - expected) <= kRoundingTolerance * std::abs(expected);
}

}  // namespace qxm::test
