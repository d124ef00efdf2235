#pragma once

#include <iosfwd>

#include "qxmaterial/core/Phase.h"

class Material;

namespace qxm {

// A material's composition in a plain-text report the host has open: per phase with
// components the phase name, its mass share of the material and the mass fraction of each
// component, in fixed-width columns, lines ending in CR LF. Material's print members forward
// here.
class MaterialReport {
public:
    explicit MaterialReport(const Material& material) : material_(material) {}

    // LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2; phases without components left out.
    void printComposition(std::wostream& out) const;
    // The block of one phase; nothing when its mixture has no components.
    void printPhaseComposition(std::wostream& out, PHASE ph) const;

private:
    const Material& material_;
};

}  // namespace qxm
