#pragma once

#include <cmath>

// The ChemSep equations as the format defines them, evaluated here from a compound's
// coefficients so that the tests compare the library against them (T in K, Tc the
// compound's critical temperature).
namespace chemsep_test {

struct Coefficients {
    double A = 0, B = 0, C = 0, D = 0, E = 0;
};

// ChemSep's polynomial of `terms` terms: A + B T + ... (its equations 1 to 5 read only those).
inline double polynomial(const Coefficients& k, int terms, double T) {
    const double c[] = {k.A, k.B, k.C, k.D, k.E};
    double sum = 0, power = 1;
    for (int i = 0; i < terms; ++i, power *= T) sum += c[i] * power;
    return sum;
}

// NaN for a number not known here, or outside the form's domain.
inline double equation(int number, const Coefficients& k, double T, double Tc) {
    const auto [A, B, C, D, E] = k;
    if (number >= 1 && number <= 5) return polynomial(k, number, T);
    if (number >= 11 && number <= 15) return std::exp(polynomial(k, number - 10, T));
    switch (number) {
        case 10:  // ln P = A - B/(T + C)
            return std::exp(A - B / (T + C));
        case 16:
            return A + std::exp(B / T + C + D * T + E * T * T);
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
            if (!(Tc > 0 && Tr < 1)) return NAN;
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
