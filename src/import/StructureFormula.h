#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qxm {

// One element of a formula: its atomic number and how many atoms of it.
struct AtomCount {
    int atomicNumber;
    double count;
};

// The atoms of a structure formula as ChemSep writes them ("CH3CH2OH", "-(CH2)5-",
// "(N2)0.781 (O2)0.209 (Ar)0.01"): element symbols with counts, groups in parentheses
// with a count after them, bond dashes and spaces ignored. In Hill order (carbon, hydrogen,
// then by symbol; by symbol alone without carbon). Nothing for a formula that is not of
// this kind or names an unknown element.
std::optional<std::vector<AtomCount>> atomsOfFormula(std::string_view formula);

}  // namespace qxm
