#pragma once

#include <pybind11/pybind11.h>

// The module's parts, each adding its names to the module.
namespace qxmpy {

namespace py = pybind11;

void bindUnits(py::module_& m);
void bindProject(py::module_& m);
void bindComponents(py::module_& m);
void bindMaterials(py::module_& m);

}  // namespace qxmpy
