#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "import/CorrelationRefit.h"

// Refitting a correlation into the forms the library evaluates: each form comes back from its
// own curve, a curve no form follows is refused, and the same input gives the same bits.
namespace {

using qxm::chemsep::Coefficients;
using qxm::refit::Fit;
using qxm::refit::Form;

struct Curve {
    const char* name;
    Form form;
    Coefficients c;
    double tMin, tMax, Tc;
};

// Coefficients of the size real correlations carry, each curve over a range it is used on.
const Curve kCurves[] = {
    {"polynomial", Form::Polynomial, {1e4, 50, -0.1, 2e-4, -1e-7}, 200, 600, 0},
    {"101", Form::Dippr101, {-10, 1000, 0.5, 1e-6, 2}, 250, 500, 0},
    {"102", Form::Dippr102, {1e-6, 0.5, 100, 1000, 0}, 250, 1000, 0},
    {"105", Form::Dippr105, {1.5, 0.27, 520, 0.28, 0}, 200, 500, 0},
    {"106", Form::Dippr106, {5e7, 0.4, -0.1, 0.2, -0.05}, 200, 550, 600},
    {"107", Form::Dippr107, {33000, 27000, 2600, 9000, 1150}, 100, 1500, 0},
    {"114", Form::Dippr114, {100, 5e4, -200, 1000, 0}, 100, 350, 400},
    {"115", Form::Dippr115, {-20, 2000, 1, -1e-6, 1e4}, 250, 500, 0},
    {"116", Form::Dippr116, {5, 10, 3, -2, 1}, 200, 480, 500},
};

std::function<double(double)> curveOf(const Curve& curve) {
    return [&curve](double T) { return qxm::refit::evaluate(curve.form, curve.c, T, curve.Tc); };
}

TEST(CorrelationRefit, EachFormRecoversItsOwnCoefficients) {
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        const auto fit =
            qxm::refit::fit(curve.form, curveOf(curve), curve.tMin, curve.tMax, curve.Tc);
        ASSERT_TRUE(fit.has_value());
        EXPECT_EQ(fit->form, curve.form);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(fit->coefficients[i], curve.c[i], 1e-9 * std::abs(curve.c[i]))
                << "coefficient " << i;
        EXPECT_LT(fit->maxRelativeDeviation, 1e-12);
    }
}

TEST(CorrelationRefit, BestFitTakesTheFormThatFollowsTheCurve) {
    const Curve& gas = kCurves[5];  // the ideal-gas form 107
    const Form forms[] = {Form::Polynomial, Form::Dippr107};
    const auto fit = qxm::refit::bestFit(forms, curveOf(gas), gas.tMin, gas.tMax, gas.Tc);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->form, Form::Dippr107);
    EXPECT_LT(fit->maxRelativeDeviation, 1e-12);
}

TEST(CorrelationRefit, BestFitRefusesACurveNoFormFollowsWithin0Point1Percent) {
    const std::vector<Form> all = {Form::Polynomial, Form::Dippr101, Form::Dippr102,
                                   Form::Dippr105,   Form::Dippr106, Form::Dippr107,
                                   Form::Dippr114,   Form::Dippr115, Form::Dippr116};
    const auto wavy = [](double T) { return 2 + std::sin(T / 10); };
    EXPECT_FALSE(qxm::refit::bestFit(all, wavy, 200, 400, 500).has_value());
    // The same curve is fitted, only worse than the limit asks.
    const auto fit = qxm::refit::fit(Form::Polynomial, wavy, 200, 400, 0);
    ASSERT_TRUE(fit.has_value());
    EXPECT_GT(fit->maxRelativeDeviation, 1e-3);
    EXPECT_TRUE(qxm::refit::bestFit(all, wavy, 200, 400, 500, 10).has_value());
}

TEST(CorrelationRefit, FollowsAnotherFormsCurveWithin0Point1Percent) {
    // Curves of A + exp(B/T + C + D T + E T^2) with made-up coefficients of the shape a
    // liquid and an ideal-gas heat capacity take: the optimisers find a minimum this close.
    struct Case {
        const char* name;
        Form form;
        Coefficients c;
        double tMin, tMax, Tc;
    };
    const Case kCases[] = {
        {"liquid heat capacity as 114",
         Form::Dippr114,
         {6e4, 500, -1, 0.03, -2.5e-5},
         180,
         420,
         520},
        {"ideal-gas heat capacity as 107",
         Form::Dippr107,
         {4e4, -700, 11, 5e-4, -2e-7},
         298,
         1000,
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto y = [&c](double T) { return qxm::chemsep::evaluate(16, c.c, T, c.Tc).value(); };
        const auto fit = qxm::refit::fit(c.form, y, c.tMin, c.tMax, c.Tc);
        ASSERT_TRUE(fit.has_value());
        EXPECT_LE(fit->maxRelativeDeviation, 1e-3);
    }
}

TEST(CorrelationRefit, TheRefitRangeStopsShortOfTheCriticalTemperature) {
    struct Case {
        const char* name;
        double tMin, tMax, Tc;
        std::optional<qxm::refit::Range> expected;
    };
    const double bound = (1 - qxm::refit::kCriticalMargin) * 600;
    const Case kCases[] = {
        {"below Tc", 200, 500, 600, qxm::refit::Range{200, 500}},
        {"past Tc", 200, 600.2, 600, qxm::refit::Range{200, bound}},
        {"Tc not known", 200, 600.2, NAN, qxm::refit::Range{200, 600.2}},
        {"Tc not positive", 200, 600.2, 0, qxm::refit::Range{200, 600.2}},
        {"wholly above the bound", bound, 700, 600, std::nullopt},
        {"empty range", 300, 300, 600, std::nullopt},
        {"bound not a number", NAN, 500, 600, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto range = qxm::refit::refitRange(c.tMin, c.tMax, c.Tc);
        ASSERT_EQ(range.has_value(), c.expected.has_value());
        if (!range) continue;
        EXPECT_EQ(range->tMin, c.expected->tMin);
        EXPECT_EQ(range->tMax, c.expected->tMax);
    }
    // A correlation whose range ends past Tc is refused as it stands, and fitted over the
    // range the helper gives.
    const Curve& reduced = kCurves[8];  // 116
    const auto range = qxm::refit::refitRange(reduced.tMin, reduced.Tc + 0.2, reduced.Tc);
    ASSERT_TRUE(range.has_value());
    EXPECT_FALSE(qxm::refit::fit(reduced.form, curveOf(reduced), reduced.tMin, reduced.Tc + 0.2,
                                 reduced.Tc));
    const auto fit =
        qxm::refit::fit(reduced.form, curveOf(reduced), range->tMin, range->tMax, reduced.Tc);
    ASSERT_TRUE(fit.has_value());
    EXPECT_LT(fit->maxRelativeDeviation, 1e-12);
}

TEST(CorrelationRefit, TheDeviationIsTheLargestOverTheRange) {
    // exp(T/50) is no polynomial: its deviation, checked here on a far finer grid, is what
    // the fit reports within the spacing of its own points.
    const auto y = [](double T) { return std::exp(T / 50); };
    const auto fit = qxm::refit::fit(Form::Polynomial, y, 300, 600, 0);
    ASSERT_TRUE(fit.has_value());
    double worst = 0;
    for (int i = 0; i <= 20000; ++i) {
        const double T = 300 + 300.0 * i / 20000;
        worst = std::max(
            worst,
            std::abs(qxm::refit::evaluate(Form::Polynomial, fit->coefficients, T, 0) / y(T) - 1));
    }
    EXPECT_GT(fit->maxRelativeDeviation, 0);
    EXPECT_LE(fit->maxRelativeDeviation, worst);
    EXPECT_GE(fit->maxRelativeDeviation, 0.9 * worst);
}

TEST(CorrelationRefit, RefusesRangesAndCurvesWithoutAFit) {
    const auto flat = [](double) { return 1.0; };
    const auto zeroAt300 = [](double T) { return T - 300; };  // 0 where the range starts
    const auto undefinedAbove300 = [](double T) { return T > 300 ? NAN : 1.0; };
    const auto changesSign = [](double T) { return T < 300 ? 1.0 : -1.0; };
    struct Refusal {
        const char* why;
        Form form;
        std::function<double(double)> y;
        double tMin, tMax, Tc;
    };
    const Refusal kRefusals[] = {
        {"empty range", Form::Polynomial, flat, 300, 300, 0},
        {"reversed range", Form::Polynomial, flat, 400, 300, 0},
        {"bound not a number", Form::Polynomial, flat, NAN, 300, 0},
        {"infinite bound", Form::Polynomial, flat, 200, INFINITY, 0},
        {"range from 0 K", Form::Polynomial, flat, 0, 300, 0},
        {"a zero in range", Form::Polynomial, zeroAt300, 300, 400, 0},
        {"no value in part of the range", Form::Dippr101, undefinedAbove300, 200, 400, 0},
        {"logarithm of a sign change", Form::Dippr106, changesSign, 200, 400, 500},
        {"Tc inside the range", Form::Dippr116, flat, 200, 400, 350},
        {"Tc at the range's end", Form::Dippr114, flat, 200, 400, 400},
        {"no Tc", Form::Dippr106, flat, 200, 400, NAN},
    };
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.why);
        EXPECT_FALSE(qxm::refit::fit(r.form, r.y, r.tMin, r.tMax, r.Tc).has_value());
    }
}

TEST(CorrelationRefit, TheSameInputGivesTheSameBits) {
    // A curve none of the forms meets exactly, so that every solver runs to its end.
    const auto y = [](double T) { return 3e4 + std::exp(8 - 400 / T + 0.002 * T); };
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        const auto first = qxm::refit::fit(curve.form, y, curve.tMin, curve.tMax, curve.Tc);
        const auto second = qxm::refit::fit(curve.form, y, curve.tMin, curve.tMax, curve.Tc);
        ASSERT_EQ(first.has_value(), second.has_value());
        if (!first) continue;
        EXPECT_EQ(std::memcmp(first->coefficients.data(), second->coefficients.data(),
                              sizeof(Coefficients)),
                  0);
        EXPECT_EQ(std::memcmp(&first->maxRelativeDeviation, &second->maxRelativeDeviation,
                              sizeof(double)),
                  0);
    }
}

}  // namespace

namespace {

// The inorganic heat-capacity form takes its own curve back exactly, and a liquid heat
// capacity of equation 16 that rises steeply at low temperatures within 0.1 %.
TEST(CorrelationRefit, TheInorganicHeatCapacityFormFollowsItsOwnAndSteepCurves) {
    const auto own = [](double T) {
        return 6e4 + 30 * T - 0.02 * T * T + 1e-5 * T * T * T + 2e8 / (T * T) - 3e9 / (T * T * T);
    };
    const auto fitted = qxm::refit::fitInorganicHeatCapacity(own, 180, 420);
    ASSERT_TRUE(fitted);
    EXPECT_LT(fitted->maxRelativeDeviation, 1e-9);
    EXPECT_NEAR(fitted->a[4], 2e8, 2e8 * 1e-6);

    const auto steep = [](double T) {
        return 7e4 + std::exp(700 / T - 0.1 + 0.03 * T - 2.5e-5 * T * T);
    };
    const auto steepFit = qxm::refit::fitInorganicHeatCapacity(steep, 160, 400);
    ASSERT_TRUE(steepFit);
    EXPECT_LE(steepFit->maxRelativeDeviation, 1e-3);
    EXPECT_FALSE(qxm::refit::fitInorganicHeatCapacity(steep, 400, 160));
}

}  // namespace
