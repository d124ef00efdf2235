#pragma once

#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/materials/SizeDistributionElement.h"

class Material;

namespace qxm {

// Builds a Material from its rows in the materials database: the master row, the components
// with their amounts, the size distributions, cost and measured density; the registry keeps
// a copy. Material's loading members (createFromMaterialID and its siblings) forward here.
class MaterialLoader {
public:
    explicit MaterialLoader(Material& material) : material_(material) {}

    void createFromMaterialID(long materialID, long cellContext);
    void createUtilityFromComponentID(long componentID);
    static Array<SizeDistributionElement> readSizeDistribution(long materialID, PHASE ph);

private:
    // The components, by kind of material.
    void addOwnComponent(long componentID);
    void addMixtureRows();
    void addCellRows(long stepID, double T, double P);

    Material& material_;
};

}  // namespace qxm
