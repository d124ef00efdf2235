#pragma once

#include <span>

#include "materials/MixtureTerm.h"
#include "qxmaterial/core/Array.h"
#include "qxmaterial/materials/Composition.h"

namespace qxm {

// The molar density (kmol/m3) of a liquid mixture of the entries at T (K) and P (Pa), by the
// model the project prefers for "Liquid Mixture Density": "Ideal" (the ideal volume average)
// or "Rackett" (the modified Rackett equation with the Chueh-Prausnitz mixing rules, the
// entries without the Rackett data by their ideal volume average at one atmosphere); 0 for
// any other model, an empty list or a temperature not above 0 K. The exported
// CalculateLiquidMixtureDensity tells the rules in full.
double liquidMixtureDensity(const Array<Composition*>& entries, double T, double P);
// The same over the terms of the entries (MixtureTerm), without allocating. copiesCurrent
// tells that every term is known to be current with its copies (MixtureTerm::
// isCurrentWithCopies), so that none is checked again.
double liquidMixtureDensity(std::span<const MixtureTerm> terms, double T, double P,
                            bool copiesCurrent = false);

}  // namespace qxm
