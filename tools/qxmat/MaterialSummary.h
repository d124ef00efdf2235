#pragma once

#include "OutputRecord.h"

class Material;

namespace qxmat {

// The temperature and pressure of a material, each present phase with its share and density,
// and the mole fractions of its components in the material and in each phase.
void addComposition(const Material& m, Record& material);

// Every bulk, environmental and transfer property of a material at its temperature and
// pressure, in the internal unit and in a user unit.
void addProperties(Material& m, Record& material);

// What the two above added, as text: the phase fractions, the mole fractions, the
// properties, then each present phase's share and density.
void printMaterial(const Record& material);

}  // namespace qxmat
