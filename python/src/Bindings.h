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
// Added to the classes above: bindMaterials and bindComponents come first.
void bindOpenProject(py::module_& m);
void bindResults(py::module_& m);
void bindExternal(py::module_& m);
void bindTables(py::module_& m);

// A class bound by another part, to add methods to.
template <class Held>
py::class_<Held> boundClass(py::module_& m, const char* name) {
    return py::reinterpret_borrow<py::class_<Held>>(m.attr(name));
}

// A Phase made from a number outside the six (Phase(7)) is a ValueError here, rather than a
// programming error the library shows.
PHASE knownPhase(PHASE ph);

}  // namespace qxmpy
