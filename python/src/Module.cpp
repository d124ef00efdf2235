// The Python module qxmaterial over the materials and physical-properties library.

#include <pybind11/pybind11.h>

#include "Bindings.h"
#include "ComponentLookup.h"
#include "qxmaterial/Version.h"

// This name must match the extension's file name, because Python looks for PyInit_qxmaterial when
// it imports the module.
PYBIND11_MODULE(qxmaterial, m) {
    m.doc() =
        "The qxmaterial materials and physical-properties library: unit conversion, the "
        "project's databases and its pure components, with every property evaluated over a "
        "number or a whole NumPy array of temperatures. Values are in the library's internal "
        "units, as the unit table spells them "
        "(K, Pa, kmole, J/kmole, J/kmole-K, kmole/Cubic m, N-s/sqm, watt/m-K).";
    m.attr("__version__") = qxm::version();
    qxmpy::bindUnits(m);
    qxmpy::bindProject(m);
    qxmpy::bindComponents(m);
    qxmpy::bindComponentLookup(m);
    // Runs before bindOpenProject, whose material method returns a Material: pybind11 writes
    // signatures at registration, and an unregistered type would appear there under its C++ name.
    qxmpy::bindMaterials(m);
    qxmpy::bindOpenProject(m);
    qxmpy::bindResults(m);
    qxmpy::bindExternal(m);
    qxmpy::bindTables(m);
}
