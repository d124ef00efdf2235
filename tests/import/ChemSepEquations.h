#pragma once

#include <cmath>

// The ChemSep equations as the format defines them, evaluated here from a compound's
// coefficients so that the tests compare the library against them (T in K, Tc the
// compound's critical temperature).
namespace chemsep_test {

struct Coefficients {
    double A = 0, B = 0, C = 0, D = 0, E = 0;
};

inline double equation(int number, const Coefficients& k, double T, double Tc) {
    const auto [A, B, C, D, E] = k;
    switch (number) {
        case 10:  // ln P = A - B/(T + C)
            return std::exp(A - B / (T + C));
        case 100:
            return A + B * T + C * T * T + D * T * T * T + E * T * T * T * T;
        case 101:
            return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
        case 102:
            return A * std::pow(T, B) / (1 + C / T + D / (T * T));
        case 105:
            return A / std::pow(B, 1 + std::pow(1 - T / C, D));
        case 106: {
            const double Tr = T / Tc;
            return A * std::pow(1 - Tr, B + C * Tr + D * Tr * Tr + E * Tr * Tr * Tr);
        }
        case 107: {
            const double x = C / T, y = E / T;
            return A + B * std::pow(x / std::sinh(x), 2) + D * std::pow(y / std::cosh(y), 2);
        }
        default:
            return NAN;
    }
}

// The two agree to this relative difference.
inline bool agrees(double library, double expected) {
    return std::abs(library - expected) <= 1e-12 * std::abs(expected);
}

}  // namespace chemsep_test
