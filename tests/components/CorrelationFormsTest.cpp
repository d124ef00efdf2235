/*
 * Checks the correlation equations as plain functions of temperature and coefficients, with no
 * component or database involved. Values are first compared with results worked out by hand or
 * written out term by term; three derivative forms are then compared with numerical slopes of the
 * equations they belong to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "components/CorrelationForms.h"

namespace {

using namespace qxm::forms;

TEST(CorrelationForms, TakeTheirDipprShapes) {
    // With every coefficient 1 at T = 2 the powers add up exactly, 1 + 2 + 4 + 8 + 16 = 31, and
    // the slope is 1 + 4 + 12 + 32 = 49, so exact equality holds.
    EXPECT_EQ(equation100(2, 1, 1, 1, 1, 1), 31);
    EXPECT_EQ(equation100Derivative(2, 1, 1, 1, 1, 1), 49);
    // The last coefficient is the exponent of T: 300^10 is about 5.9e24, so even -5.879e-29 shifts
    // the sum by about -3.5e-4.
    EXPECT_DOUBLE_EQ(equation101(300, -52.843, 3703.6, 5.866, -5.879e-29, 10),
                     std::exp(-52.843 + 3703.6 / 300 + 5.866 * std::log(300.0) -
                              5.879e-29 * std::pow(300.0, 10)));
    EXPECT_DOUBLE_EQ(equation115(300, 1, 2, 3, 4e-6, 5),
                     std::exp(1 + 2.0 / 300 + 3 * std::log(300.0) + 4e-6 * 9e4 + 5 / 9e4));
    // At T equal to the critical temperature tau is 0, which leaves the first coefficient alone.
    EXPECT_EQ(equation116(647.1, 647.1, 17.863, 58.606, -95.396, 213.89, -141.26), 17.863);
    // tau = 1/2 in DIPPR 114: A^2/tau + B - 2AC tau - AD tau^2 - C^2 tau^3/3 - CD tau^4/2
    // - D^2 tau^5/5.
    EXPECT_DOUBLE_EQ(equation114(250, 500, 1, 2, 3, 4),
                     2 + 2 - 3 - 1 - 9.0 / 24 - 12.0 / 32 - 16.0 / 160);
}

// Each derivative form against a central difference of its form.
TEST(CorrelationForms, DerivativesMatchTheirForms) {
    const auto slope = [](auto f, double T) {
        // The step scales with T, 3.5e-4 at 350, to keep both truncation and rounding error small
        // against the tolerance below.
        const double h = T * 1e-6;
        return (f(T + h) - f(T - h)) / (2 * h);
    };
    struct Case {
        const char* what;
        double T;
        double derivative;
        double numeric;
    };
    const auto f100 = [](double T) {
        return equation100(T, 276370, -2090.1, 8.125, -0.014116, 9.37e-6);
    };
    const auto f101 = [](double T) {
        return equation101(T, 73.649, -7258.2, -7.3037, 4.1653e-6, 2);
    };
    // T must stay below 126.2, since tau is a divisor; the final 0 drops the terms in D, so their
    // slope goes unchecked here.
    const auto f114 = [](double T) { return equation114(T, 126.2, 281970, -12281, 248, 0); };
    // Coefficients are repeated from the lambdas above and must change together with them.
    const Case cases[] = {
        {"100", 350, equation100Derivative(350, 276370, -2090.1, 8.125, -0.014116, 9.37e-6),
         slope(f100, 350)},
        {"101", 373.15, equation101Derivative(373.15, 73.649, -7258.2, -7.3037, 4.1653e-6, 2),
         slope(f101, 373.15)},
        {"114", 90, equation114Derivative(90, 126.2, 281970, -12281, 248, 0), slope(f114, 90)},
    };
    // The tolerance is relative, and fabs keeps it positive for falling curves.
    for (const Case& c : cases)
        EXPECT_NEAR(c.derivative, c.numeric, 1e-6 * std::fabs(c.numeric)) << "DIPPR " << c.what;
}

}  // namespace
