#pragma once

#include <vector>

#include "Nrtl.h"

namespace qxthermo {

// The result of a flash at fixed T and P: phase amounts as fractions of the feed and the
// three compositions. The first liquid is the one richer in the first component; with one
// liquid, x2 equals x1 and firstLiquidShare is 1. A result with a number that is not finite
// has not converged.
struct FlashResult {
    bool converged = true;
    double vaporFraction = 0;
    double firstLiquidShare = 1;  // the first liquid's share of all liquid
    std::vector<double> x1, x2, y;
};

// Vapour-liquid flash: ideal vapour, NRTL liquid, K_i = γ_i(x) Psat_i / P, phase amounts
// by Rachford-Rice (Rachford and Rice, J. Pet. Technol. 4 (1952) 19).
FlashResult flashTP(const Nrtl& liquid, double P, const std::vector<double>& z);

// Vapour-liquid-liquid flash: a tangent-plane stability test of the liquid (Michelsen,
// Fluid Phase Equilib. 9 (1982) 1) decides whether the liquid splits; a split liquid is
// solved as a liquid-liquid flash and, when its bubble pressure lies above P, as a
// three-phase flash with the two Rachford-Rice equations solved together.
FlashResult flashTP3(const Nrtl& liquid, double P, const std::vector<double>& z);

}  // namespace qxthermo
