#pragma once

#include "SchemaDatabase.h"

namespace qxm::test {

// Materials to find by name and CAS code, written into the materials database of db:
// 1 Water (H2O, 7732-18-5), 2 Ethanol (C2H6O, 64-17-5), 3 the mixture Aqueous ethanol
// (EtOH 40 wt%, no CAS code), 4 Process water (PW, 7732-18-5: Water's), 5 Methanol (CH4O,
// 67-56-1). Names hold one another ("water", "ethanol"); each has a molecular weight, so
// that it loads.
void addNamedMaterials(SchemaDatabase& db);

}  // namespace qxm::test
