#pragma once

class Material;

namespace qxmat {

// The phases of a material and the mole fractions of its components, in the material and
// in each phase.
void printComposition(const Material& m);

// Every bulk, environmental and transfer property of a material at its temperature and
// pressure, in the internal unit and in a user unit, and each present phase's share and
// density.
void printProperties(Material& m);

}  // namespace qxmat
