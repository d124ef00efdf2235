#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qxmaterial/export.h"

// The phases of a material; a material always has one phase of each kind.
enum PHASE { LIQUID1 = 0, LIQUID2 = 1, VAPOR = 2, SOLID = 3, CELL1 = 4, CELL2 = 5 };

namespace qxm {

inline constexpr int kPhaseCount = 6;

// True for the six phases; a value cast from an integer outside them is no phase.
inline constexpr bool isPhase(PHASE ph) {
    return static_cast<int>(ph) >= 0 && static_cast<int>(ph) < kPhaseCount;
}

// Every text a phase is written as, in one row per phase.
struct PhaseNames {
    PHASE phase;
    // The databases' name: mixture and size-distribution rows, the command line, Python.
    const wchar_t* database;
    // The results database's and the reports' name.
    const wchar_t* display;
    // A component's phase property row ("Liquid1" ... "Solid"); null for the cell phases,
    // which a component row does not store.
    const wchar_t* propertyRow;
    // A component's own phase as PureComponent::getPhase tells it: a cell phase is a solid.
    const wchar_t* component;
};

inline constexpr PhaseNames kPhaseNames[kPhaseCount] = {
    {LIQUID1, L"LIQUID1", L"Liquid1", L"Liquid1", L"LIQUID1"},
    {LIQUID2, L"LIQUID2", L"Liquid2", L"Liquid2", L"LIQUID2"},
    {VAPOR, L"VAPOR", L"Gas", L"Vapor", L"VAPOR"},
    {SOLID, L"SOLID", L"Solid", L"Solid", L"SOLID"},
    {CELL1, L"CELL1", L"Cell1", nullptr, L"SOLID"},
    {CELL2, L"CELL2", L"Cell2", nullptr, L"SOLID"},
};

// The names of a phase; the phase must be one of the six.
inline constexpr const PhaseNames& phaseNames(PHASE ph) {
    return kPhaseNames[static_cast<int>(ph)];
}

// The phase a text names, without regard to case: the database names, and the older
// "LIQUID" (LIQUID1) and "GAS" (VAPOR) that stored rows and users still write.
QXM_API std::optional<PHASE> phaseNamed(std::wstring_view text);

}  // namespace qxm

// The database name of a phase ("LIQUID1" ... "CELL2"), as the size-distribution rows store
// it; the empty string for a value that is no phase.
QXM_API std::wstring phaseToName(PHASE ph);
