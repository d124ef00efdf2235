#pragma once

#include <array>
#include <functional>
#include <optional>

namespace qxm::refit {

// A curve as the ideal-gas heat-capacity polynomial holds it: p0 + p1 T + ... + p5 T^5 on
// [lower, upper], and below lower, when it has one, the low-temperature form
// p8 + p9 T^p10. The library continues the polynomial linearly above upper.
struct IdealGasPolynomial {
    std::array<double, 6> coefficients{};                     // of T^0 to T^5, T in kelvin
    double lower = 0, upper = 0;                              // K
    std::optional<std::array<double, 3>> lowTemperatureForm;  // p8, p9, p10
    double maxRelativeDeviation = 0;  // |fit/y - 1|, at 200 points spread over each piece
};

// The split temperatures (K) a fit in two pieces tries, those inside the range.
inline constexpr std::array<double, 6> kSplitTemperatures{150, 200, 250, 300, 400, 500};

// The value of the fit at T (K), as the library evaluates the set inside [tMin, upper].
double valueAt(const IdealGasPolynomial& fit, double T);

// Fits y over [tMin, tMax] into the ideal-gas heat-capacity polynomial: the polynomial alone
// over the whole range when it stays within maxDeviation, else the split of
// kSplitTemperatures whose two pieces (the low-temperature form below it, the polynomial
// above) deviate least. Each piece is fitted by least squares on the relative deviation,
// reweighted after Lawson towards its largest deviations so that these approach their
// smallest possible value. None when no fit is within maxDeviation, the range is empty, not
// finite or not above 0 K, or y is not positive and finite over it. Deterministic.
std::optional<IdealGasPolynomial> fitIdealGasPolynomial(const std::function<double(double)>& y,
                                                        double tMin, double tMax,
                                                        double maxDeviation = 1e-3);

}  // namespace qxm::refit
