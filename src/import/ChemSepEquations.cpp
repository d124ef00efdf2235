#include "ChemSepEquations.h"

#include <algorithm>
#include <cmath>

#include "components/CorrelationForms.h"

namespace qxm::chemsep {
namespace {

// The numbers this catalogue evaluates: those the public files use and whose definition the
// files' own values confirm.
constexpr int kEquations[] = {1,   2,   3,   4,   5,   10,  12,  13, 16,
                              100, 101, 102, 105, 106, 107, 116, 121};

// The polynomial of the first terms coefficients, evaluated as the library evaluates its
// polynomial form, so that a polynomial stored as that form gives the same bits.
double polynomial(const Coefficients& c, double T, int terms) {
    const auto k = [&](int i) { return i < terms ? c[i] : 0.0; };
    return forms::equation100(T, k(0), k(1), k(2), k(3), k(4));
}

// The forms in the reduced temperature need a positive Tc and T/Tc at most 1.
std::optional<double> reduced(double T, double Tc) {
    if (!(Tc > 0) || !(T / Tc <= 1)) return std::nullopt;
    return T / Tc;
}

std::optional<double> dippr106(const Coefficients& c, double T, double Tc) {
    const auto Tr = reduced(T, Tc);
    if (!Tr) return std::nullopt;
    const double r = *Tr;
    const auto [A, B, C, D, E] = c;
    return A * std::pow(1 - r, B + r * (C + r * (D + r * E)));
}

std::optional<double> dippr116(const Coefficients& c, double T, double Tc) {
    const auto Tr = reduced(T, Tc);
    if (!Tr) return std::nullopt;
    const auto [A, B, C, D, E] = c;
    return forms::equation116(T, Tc, A, B, C, D, E);
}

std::optional<double> unchecked(int equation, const Coefficients& c, double T, double Tc) {
    const auto [A, B, C, D, E] = c;
    switch (equation) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return polynomial(c, T, equation);
        case 10:
            return std::exp(A - B / (T + C));
        case 12:
        case 13:
            return std::exp(polynomial(c, T, equation - 10));
        case 16:
            return A + std::exp(B / T + C + T * (D + T * E));
        case 100:
            return polynomial(c, T, 5);
        case 101:
            return forms::equation101(T, A, B, C, D, E);
        case 102:
            return A * std::pow(T, B) / (1 + C / T + D / (T * T));
        case 105:
            return A / std::pow(B, 1 + std::pow(1 - T / C, D));
        case 106:
            return dippr106(c, T, Tc);
        case 107: {
            const double x = C / T, y = E / T;
            const double sinhTerm = x / std::sinh(x), coshTerm = y / std::cosh(y);
            return A + B * sinhTerm * sinhTerm + D * coshTerm * coshTerm;
        }
        case 116:
            return dippr116(c, T, Tc);
        case 121:
            return A + B / T + C * std::log(T) + D * std::pow(T, E);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<double> evaluate(int equation, const Coefficients& c, double T, double Tc) {
    const auto value = unchecked(equation, c, T, Tc);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool isKnownEquation(int equation) {
    return std::ranges::find(kEquations, equation) != std::end(kEquations);
}

}  // namespace qxm::chemsep
