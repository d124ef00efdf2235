#pragma once

#include <cmath>

#include "qxmaterial/components/ContinuedPolynomial.h"
#include "qxmaterial/components/Dippr101Form.h"
#include "qxmaterial/components/Dippr105Form.h"

// The standard temperature-correlation forms, numbered as in the DIPPR compilation (DIPPR 100,
// 101 and 105 with the inline getters). T is in the temperature unit of the parameter set; no form
// tests its range or domain.
namespace qxm::forms {

inline double equation101Derivative(double T, double A, double B, double C, double D, double E) {
    return equation101(T, A, B, C, D, E) * (-B / (T * T) + C / T + D * E * std::pow(T, E - 1));
}

// DIPPR 114 (liquid heat capacity), in tau = 1 - T/Tc.
inline double equation114(double T, double Tc, double A, double B, double C, double D) {
    const double tau = 1 - T / Tc;
    return A * A / tau + B - 2 * A * C * tau - A * D * tau * tau - C * C * std::pow(tau, 3) / 3 -
           C * D * std::pow(tau, 4) / 2 - D * D * std::pow(tau, 5) / 5;
}
inline double equation114Derivative(double T, double Tc, double A, double, double C, double D) {
    const double tau = 1 - T / Tc;
    return (A * A / (tau * tau) + 2 * A * C + 2 * A * D * tau + C * C * tau * tau +
            2 * C * D * std::pow(tau, 3) + D * D * std::pow(tau, 4)) /
           Tc;
}

// DIPPR 115: exp(A + B/T + C ln T + D T^2 + E/T^2).
inline double equation115(double T, double A, double B, double C, double D, double E) {
    return std::exp(A + B / T + C * std::log(T) + D * T * T + E / (T * T));
}

// DIPPR 116 (liquid density), in tau = 1 - T/Tc.
inline double equation116(double T, double Tc, double A, double B, double C, double D, double E) {
    const double tau = 1 - T / Tc;
    return A + B * std::pow(tau, 0.35) + C * std::pow(tau, 2.0 / 3.0) + D * tau +
           E * std::pow(tau, 4.0 / 3.0);
}

}  // namespace qxm::forms
