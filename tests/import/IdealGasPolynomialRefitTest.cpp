#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "import/IdealGasPolynomialRefit.h"

// Fitting a heat-capacity curve into the ideal-gas polynomial: a polynomial comes back alone,
// a curve of both pieces with its split, a curve of the kind ChemSep's exponential form
// gives within 0.1 %, and a curve neither piece follows is refused.
namespace {

using qxm::refit::fitIdealGasPolynomial;
using qxm::refit::IdealGasPolynomial;
using qxm::refit::valueAt;

double polynomial(double T) {
    return 29000 + 12 * T + 0.02 * T * T - 2e-5 * std::pow(T, 3) + 8e-9 * std::pow(T, 4) -
           1.2e-12 * std::pow(T, 5);
}

// A power law below 250 K that meets the polynomial there: only a split at 250 K
// reproduces both.
double twoPieces(double T) {
    const auto power = [](double t) { return 0.5 * std::pow(t, 1.7); };
    return T < 250 ? polynomial(250) + power(T) - power(250) : polynomial(T);
}

// The shape of ChemSep's equation 16, A + exp(B/T + C + D T + E T^2), for a small molecule
// whose vibrations awaken between 100 and 1000 K.
double exponentialForm(double T) {
    return 34000 + std::exp(-450 / T + 8.7 - 1.5e-4 * T - 1.2e-8 * T * T);
}

// The largest relative deviation of the fit from y over its range, at 1000 points.
double worstOver(const IdealGasPolynomial& fit, const std::function<double(double)>& y, double tMin,
                 double tMax) {
    double worst = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double T = tMin + (tMax - tMin) * i / 1000;
        worst = std::max(worst, std::abs(valueAt(fit, T) / y(T) - 1));
    }
    return worst;
}

struct Recovered {
    const char* name;
    double (*y)(double);
    double tMin, tMax;
    double split;   // the lower bound of the polynomial
    bool lowForm;   // whether the low-temperature form is used below it
    double within;  // largest deviation expected
};

TEST(IdealGasPolynomialRefit, RecoversEachPieceAndFitsTheExponentialForm) {
    const Recovered cases[] = {
        {"polynomial alone", polynomial, 200, 1500, 200, false, 1e-9},
        {"power law and polynomial", twoPieces, 50, 1500, 250, true, 1e-6},
        {"ChemSep's exponential form", exponentialForm, 50, 1500, 0, true, 1e-3},
    };
    for (const Recovered& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = fitIdealGasPolynomial(c.y, c.tMin, c.tMax);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->upper, c.tMax);
        if (c.split > 0) {
            EXPECT_EQ(fit->lower, c.split);
        }
        EXPECT_EQ(fit->lowTemperatureForm.has_value(), c.lowForm);
        EXPECT_LE(fit->maxRelativeDeviation, c.within);
        // The deviation reported is the one a user meets anywhere in the range.
        EXPECT_LE(worstOver(*fit, c.y, c.tMin, c.tMax), 1.05 * fit->maxRelativeDeviation + 1e-12);
    }
    const auto pieces = fitIdealGasPolynomial(twoPieces, 50, 1500);
    ASSERT_TRUE(pieces && pieces->lowTemperatureForm);
    EXPECT_NEAR((*pieces->lowTemperatureForm)[2], 1.7, 1e-4);
    EXPECT_NEAR(pieces->coefficients[1], 12, 1e-4);
}

TEST(IdealGasPolynomialRefit, RefusesWhatNeitherPieceFollowsAndInvalidInput) {
    const auto step = [](double T) { return 40000 + 30000 * std::tanh((T - 600) / 15); };
    const auto negative = [](double T) { return polynomial(T) - 60000; };
    const auto nan = [](double T) { return T > 700 ? NAN : polynomial(T); };
    const double inf = std::numeric_limits<double>::infinity();
    struct Refused {
        const char* name;
        std::function<double(double)> y;
        double tMin, tMax;
    } cases[] = {
        {"a step at 600 K", step, 300, 1000},         {"values below 0", negative, 200, 1500},
        {"no value above 700 K", nan, 200, 1500},     {"an empty range", polynomial, 500, 500},
        {"a range reaching 0 K", polynomial, 0, 500}, {"an unbounded range", polynomial, 200, inf},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fitIdealGasPolynomial(c.y, c.tMin, c.tMax));
    }
    // A curve is refused at a tighter limit than the one it meets.
    const auto fit = fitIdealGasPolynomial(exponentialForm, 50, 1500);
    ASSERT_TRUE(fit);
    EXPECT_FALSE(fitIdealGasPolynomial(exponentialForm, 50, 1500, fit->maxRelativeDeviation / 2));
}

TEST(IdealGasPolynomialRefit, TheSameCurveGivesTheSameBits) {
    const auto first = fitIdealGasPolynomial(exponentialForm, 50, 1500);
    const auto second = fitIdealGasPolynomial(exponentialForm, 50, 1500);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::memcmp(first->coefficients.data(), second->coefficients.data(),
                          sizeof first->coefficients),
              0);
    EXPECT_EQ(first->lowTemperatureForm, second->lowTemperatureForm);
    EXPECT_EQ(first->lower, second->lower);
}

}  // namespace
