#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "import/ChemSepEquations.h"

// The ChemSep temperature equations against values worked out by hand from their
// definitions, with coefficients chosen so that each term is easy to follow.
namespace {

using qxm::chemsep::Coefficients;
using qxm::chemsep::evaluate;
using qxm::chemsep::isKnownEquation;

struct Case {
    int equation;
    Coefficients c;
    double T, Tc, expected;
};

const double kLn2 = std::numbers::ln2;

const Case kCases[] = {
    {1, {5, 9, 9, 9, 9}, 3, 0, 5},  // terms past the equation's own are ignored
    {2, {1, 2, 9, 9, 9}, 3, 0, 7},
    {3, {1, 2, 3, 9, 9}, 2, 0, 17},
    {4, {1, 1, 1, 1, 9}, 2, 0, 15},
    {5, {1, 1, 1, 1, 1}, 2, 0, 31},
    {100, {1, 1, 1, 1, 1}, 2, 0, 31},
    {10, {10, 1000, -50, 0, 0}, 300, 0, std::exp(6.0)},         // exp(10 - 1000/250)
    {12, {1, 0.01, 9, 9, 9}, 100, 0, std::exp(2.0)},            // exp(1 + 1)
    {13, {1, 0.01, 1e-4, 9, 9}, 100, 0, std::exp(3.0)},         // exp(1 + 1 + 1)
    {16, {5, 200, 1, 0.01, -1e-4}, 100, 0, 5 + std::exp(3.0)},  // 5 + exp(2 + 1 + 1 - 1)
    {101, {1, 100, 2, 0.01, 1}, 100, 0, 1e4 * std::exp(3.0)},   // exp(1 + 1 + 1) T^2
    {102, {2, 2, 10, 100, 0}, 10, 0, 200.0 / 3},                // 2 T^2 / (1 + 1 + 1)
    {105, {8, 2, 400, 1, 0}, 200, 0, 2 * std::numbers::sqrt2},  // 8 / 2^1.5
    {106, {10, 1, 2, 0, 0}, 100, 200, 2.5},                     // 10 (1/2)^(1 + 1)
    {106, {10, 1, 0, 4, 8}, 100, 200, 1.25},                    // 10 (1/2)^(1 + 1 + 1)
    // x = y = ln 2: sinh x = 3/4, cosh y = 5/4.
    {107,
     {1, 2, 100 * kLn2, 3, 100 * kLn2},
     100,
     0,
     1 + 2 * (kLn2 / 0.75) * (kLn2 / 0.75) + 3 * (kLn2 / 1.25) * (kLn2 / 1.25)},
    {116, {1, 2, 3, 4, 5}, 300, 300, 1},                           // t = 0
    {116, {1, 2, 3, 4, 5}, 0, 300, 15},                            // t = 1
    {121, {1, 300, 2, 0.5, 1}, 100, 0, 54 + 2 * std::log(100.0)},  // 1 + 3 + 2 ln T + 50
};

TEST(ChemSepEquations, EachEquationGivesItsHandWorkedValue) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("equation " + std::to_string(c.equation));
        EXPECT_TRUE(isKnownEquation(c.equation));
        const auto value = evaluate(c.equation, c.c, c.T, c.Tc);
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, c.expected, 1e-13 * std::abs(c.expected));
    }
}

TEST(ChemSepEquations, NoValueWhereTheFormHasNone) {
    const Coefficients ones{1, 1, 1, 1, 1};
    const Case kNone[] = {
        {106, ones, 301, 300, 0},                // past Tc
        {116, ones, 301, 300, 0},                // past Tc
        {106, ones, 100, 0, 0},                  // no Tc
        {116, ones, 100, NAN, 0},                // no Tc
        {102, {1, 1, -20, 100, 0}, 10, 0, 0},    // the denominator 1 - 2 + 1 is 0
        {105, {1, 2, 100, 0.5, 0}, 200, 0, 0},   // past C: the root of a negative number
        {10, {1000, -1e6, 0, 0, 0}, 100, 0, 0},  // overflows
    };
    for (const Case& c : kNone) {
        SCOPED_TRACE("equation " + std::to_string(c.equation));
        EXPECT_FALSE(evaluate(c.equation, c.c, c.T, c.Tc).has_value());
    }
}

TEST(ChemSepEquations, NumbersOutsideTheCatalogueAreUnknown) {
    // 104, 118, 120 and 200 occur in the files, but their values cannot be confirmed there.
    for (int equation : {0, 6, 11, 17, 103, 104, 114, 115, 118, 120, 200, -1}) {
        SCOPED_TRACE("equation " + std::to_string(equation));
        EXPECT_FALSE(isKnownEquation(equation));
        EXPECT_FALSE(evaluate(equation, {1, 1, 1, 1, 1}, 300, 500).has_value());
    }
}

}  // namespace
