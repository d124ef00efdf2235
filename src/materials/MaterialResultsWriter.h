#pragma once

#include <string>

#include "qxmaterial/core/Phase.h"

class Material;

namespace qxm {

class Database;

// Writes a material's composition into the results database the host has open: per phase
// with components a phase row, its component rows and its size intervals, all in one
// transaction. Material's results members (writeCompositionToDB and its two per-phase
// members) forward here.
class MaterialResultsWriter {
public:
    explicit MaterialResultsWriter(const Material& material) : material_(material) {}

    void writeComposition(Database* database, const std::wstring& ownerKind, long ownerID,
                          const std::wstring& sizeUnit) const;
    // The rows of one phase, and its size intervals under the phase row phaseRowID.
    void writePhaseComposition(Database* database, const std::wstring& ownerKind, long ownerID,
                               PHASE ph, const std::wstring& sizeUnit) const;
    void writePhaseSizeDistribution(Database* database, long phaseRowID, PHASE ph,
                                    const std::wstring& sizeUnit) const;

private:
    const Material& material_;
};

}  // namespace qxm
