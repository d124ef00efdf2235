/*
 * Turns phase names into PHASE values, ignoring case, and PHASE values back into database names.
 */
#include "qxmaterial/core/Phase.h"

#include "qxmaterial/platform/WideString.h"

namespace qxm {

std::optional<PHASE> phaseNamed(std::wstring_view text) {
    if (equalsNoCase(text, L"LIQUID")) return LIQUID1;
    if (equalsNoCase(text, L"GAS")) return VAPOR;
    // Reached when neither general word matched; the first matching database name wins, and an
    // unknown text gives no phase.
    for (const PhaseNames& names : kPhaseNames)
        if (equalsNoCase(text, names.database)) return names.phase;
    return std::nullopt;
}

}  // namespace qxm

std::wstring phaseToName(PHASE ph) {
    // The check comes first so that a value outside the known phases gives an empty name instead
    // of a lookup.
    return qxm::isPhase(ph) ? qxm::phaseNames(ph).database : L"";
}
