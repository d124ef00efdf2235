#pragma once

#include <pybind11/pybind11.h>

#include "qxmaterial/core/Phase.h"

// The module's parts, each adding its names to the module.
namespace qxmpy {

namespace py = pybind11;

void bindUnits(py::module_& m);
void bindProject(py::module_& m);
void bindComponents(py::module_& m);
void bindMaterials(py::module_& m);

// A Phase made from a number outside the six (Phase(7)) is a ValueError here, rather than a
// programming error the library shows.
PHASE knownPhase(PHASE ph);

}  // namespace qxmpy
