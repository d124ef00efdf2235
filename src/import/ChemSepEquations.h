#pragma once

#include <array>
#include <optional>

namespace qxm::chemsep {

// The five coefficients A to E of a ChemSep temperature correlation (a missing one is 0).
using Coefficients = std::array<double, 5>;

// ChemSep's temperature equations, by their number in the file (eqno), evaluated as ChemSep
// defines them: T in kelvin, Tc the compound's critical temperature (for the forms in the
// reduced temperature T/Tc). The value is in the correlation's own unit. No value for an
// equation number this catalogue does not hold, nor where the form has none (a reduced
// temperature past 1, Tc not positive, a result that is not finite).
std::optional<double> evaluate(int equation, const Coefficients& c, double T, double Tc);
// Whether evaluate knows the equation: 1 to 5, 10, 12, 13, 16, 100, 101, 102, 105, 106, 107,
// 116 and 121 (A + B/T + C ln T + D T^E).
bool isKnownEquation(int equation);

}  // namespace qxm::chemsep
