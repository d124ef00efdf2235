#include "ChemSepEquations.h"

#include <cmath>

namespace qxm::chemsep {
namespace {

double polynomial(const Coefficients& c, double T, int terms) {
    double value = 0;
    for (int i = terms - 1; i >= 0; --i) value = value * T + c[i];
    return value;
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

std::optional<double> dippr114(const Coefficients& c, double T, double Tc) {
    const auto Tr = reduced(T, Tc);
    if (!Tr) return std::nullopt;
    const double t = 1 - *Tr;
    const auto [A, B, C, D, E] = c;
    return A * A / t + B - 2 * A * C * t - A * D * t * t - C * C * t * t * t / 3 -
           C * D * t * t * t * t / 2 - D * D * t * t * t * t * t / 5;
}

std::optional<double> dippr116(const Coefficients& c, double T, double Tc) {
    const auto Tr = reduced(T, Tc);
    if (!Tr) return std::nullopt;
    const double t = 1 - *Tr;
    const auto [A, B, C, D, E] = c;
    return A + B * std::pow(t, 0.35) + C * std::pow(t, 2.0 / 3) + D * t + E * std::pow(t, 4.0 / 3);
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
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return std::exp(polynomial(c, T, equation - 10));
        case 16:
            return A + std::exp(B / T + C + T * (D + T * E));
        case 17:
            return A + std::exp(B + T * (C + T * (D + T * E)));
        case 100:
            return polynomial(c, T, 5);
        case 101:
            return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
        case 102:
            return A * std::pow(T, B) / (1 + C / T + D / (T * T));
        case 103:
            return A + B * std::exp(-C / std::pow(T, D));
        case 104:
            return A + B / T + C / std::pow(T, 3) + D / std::pow(T, 8) + E / std::pow(T, 9);
        case 105:
            return A / std::pow(B, 1 + std::pow(1 - T / C, D));
        case 106:
            return dippr106(c, T, Tc);
        case 107: {
            const double x = C / T, y = E / T;
            const double sinhTerm = x / std::sinh(x), coshTerm = y / std::cosh(y);
            return A + B * sinhTerm * sinhTerm + D * coshTerm * coshTerm;
        }
        case 114:
            return dippr114(c, T, Tc);
        case 115:
            return std::exp(A + B / T + C * std::log(T) + D * T * T + E / (T * T));
        case 116:
            return dippr116(c, T, Tc);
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
    switch (equation) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 100:
        case 101:
        case 102:
        case 103:
        case 104:
        case 105:
        case 106:
        case 107:
        case 114:
        case 115:
        case 116:
            return true;
        default:
            return false;
    }
}

}  // namespace qxm::chemsep
