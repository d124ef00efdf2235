#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "ChemSepEquations.h"

namespace qxm::refit {

// The forms a correlation can be refitted into: each one a form some parameter set of the
// library evaluates (its selector given in the comment), written with the same coefficient
// order as the library stores them (A to E; the bounds are stored by the caller).
enum class Form {
    Polynomial,  // A + B T + C T^2 + D T^3 + E T^4 (DIPPR 100)
    Dippr101,    // exp(A + B/T + C ln T + D T^E)
    Dippr102,    // A T^B / (1 + C/T + D/T^2)
    Dippr105,    // A / B^(1 + (1 - T/C)^D)
    Dippr106,    // A (1 - Tr)^(B + C Tr + D Tr^2 + E Tr^3), Tr = T/Tc
    Dippr107,    // A + B ((C/T)/sinh(C/T))^2 + D ((E/T)/cosh(E/T))^2
    Dippr114,    // A^2/t + B - 2AC t - AD t^2 - C^2 t^3/3 - CD t^4/2 - D^2 t^5/5, t = 1 - T/Tc
    Dippr115,    // exp(A + B/T + C ln T + D T^2 + E/T^2)
    Dippr116,    // A + B t^0.35 + C t^(2/3) + D t + E t^(4/3), t = 1 - T/Tc
};

// A refit: the form, its coefficients and the largest relative deviation |fit/y - 1| from
// the correlation it replaces over the range, found at 200 points spread evenly over it.
struct Fit {
    Form form;
    chemsep::Coefficients coefficients{};
    double maxRelativeDeviation = 0;
};

// The value of a form at T (kelvin); Tc for the forms in the reduced temperature.
double evaluate(Form form, const chemsep::Coefficients& c, double T, double Tc);

// Fits y over [tMin, tMax] into the form, by least squares on the relative deviation at 50 or
// more points (linear least squares where the form is linear in its coefficients or in their
// logarithm, Levenberg-Marquardt otherwise, over only the coefficients a form is not linear
// in where the others can be solved exactly for each trial of them). No fit when the range is
// empty, not finite or not above 0 K, y has no finite non-zero value at a point (the logarithmic
// forms: no positive one, or for 106 values of both signs), the form needs Tc and tMax >= Tc, or
// the fit fails. The same input gives the same bits.
std::optional<Fit> fit(Form form, const std::function<double(double)>& y, double tMin, double tMax,
                       double Tc);

// The part of a correlation's range [tMin, tMax] a refit may cover when the compound's
// critical temperature is Tc: up to (1 - kCriticalMargin) Tc where the range reaches that
// far, since the forms in the reduced temperature have no value at Tc and those in 1/t
// diverge there; the range itself where it stays below, or where Tc is not known (not
// finite or not positive). None when the range is empty or not finite, or lies wholly above
// the bound.
struct Range {
    double tMin, tMax;
};
inline constexpr double kCriticalMargin = 1e-3;
std::optional<Range> refitRange(double tMin, double tMax, double Tc);

// The heat-capacity form of the library's inorganic temperature ranges,
// Cp = a0 + a1 T + a2 T^2 + a3 T^3 + a4/T^2 + a5/T^3 (T in kelvin), fitted over [tMin, tMax]
// as the forms linear in their coefficients are; none where fit would give none.
struct InorganicFit {
    std::array<double, 6> a{};
    double maxRelativeDeviation = 0;
};
std::optional<InorganicFit> fitInorganicHeatCapacity(const std::function<double(double)>& y,
                                                     double tMin, double tMax);

// The fit of the smallest largest deviation among the forms (in their order on a tie), when
// it is at most maxDeviation (0.001: 0.1 %); otherwise none.
std::optional<Fit> bestFit(std::span<const Form> forms, const std::function<double(double)>& y,
                           double tMin, double tMax, double Tc, double maxDeviation = 1e-3);

}  // namespace qxm::refit
