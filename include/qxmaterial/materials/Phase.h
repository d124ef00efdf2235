#pragma once

#include <string>

#include "qxmaterial/export.h"

// The phases of a material; a material always has one phase of each kind. The database
// names are "LIQUID1", "LIQUID2", "VAPOR", "SOLID", "CELL1" and "CELL2".
enum PHASE { LIQUID1 = 0, LIQUID2 = 1, VAPOR = 2, SOLID = 3, CELL1 = 4, CELL2 = 5 };

namespace qxm {

inline constexpr int kPhaseCount = 6;

// True for the six phases; a value cast from an integer outside them is no phase.
inline constexpr bool isPhase(PHASE ph) {
    return static_cast<int>(ph) >= 0 && static_cast<int>(ph) < kPhaseCount;
}

}  // namespace qxm

// The database name of a phase ("LIQUID1" ... "CELL2"), as the size-distribution rows store
// it; the empty string for a value that is no phase.
QXM_API std::wstring phaseToName(PHASE ph);
