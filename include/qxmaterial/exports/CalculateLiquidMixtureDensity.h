#pragma once

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Composition.h"

// The molar density (kmol/m3) of a liquid mixture of the given entries at T (K) and P (Pa),
// by the model the project prefers for "Liquid Mixture Density" (the preferred-model set):
//
// - "Ideal": 1 / sum of x/rho over the entries whose liquid density rho is positive (the
//   others are skipped and the fractions are not renormalised); 0 when none is.
// - "Rackett": the modified Rackett equation with the Chueh-Prausnitz mixing rules over the
//   entries with a critical volume, critical pressure and Rackett compressibility, and the
//   ideal volume average at 101325 Pa for the others. A single entry gives its own liquid
//   density at (T, P).
//     When no entry has the Rackett data, the Rackett part is empty and the result is the
//   ideal average of the others. When T is at or above the mixture's pseudo-critical
//   temperature (or that temperature cannot be formed), the reduced temperature is taken as
//   1, as the pure-component liquid density does above its fitted range: the density stays
//   finite and continuous. An entry of the second group without a positive density (a
//   component without data, for one) leaves the volume unformed: the result is 0, as it is
//   when the volume comes out not positive.
// - any other name, spelt in another case, or none: 0.
//
// An empty list, or a temperature that is NaN or not above 0 K, gives 0 without consulting
// the preferred model. Exported under this
// undecorated name, so that a host finds it with dlsym.
extern "C" QXM_API double CalculateLiquidMixtureDensity(const Array<Composition*>& entries,
                                                        double T, double P);
