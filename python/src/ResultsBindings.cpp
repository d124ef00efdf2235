// Results: a material's composition written into a results database, and its composition
// reports as text.

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Bindings.h"
#include "Handles.h"
#include "OpenProject.h"
#include "ProjectPaths.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WidePath.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;
namespace fs = std::filesystem;

// The results database named by a project (the one beside its project database) or by a
// path: a file that is there, or a server's connect string as given.
std::wstring resultsDatabase(const py::object& target) {
    if (py::isinstance<OpenProject>(target))
        return target.cast<const OpenProject&>().resultsDatabase();
    if (!py::isinstance<py::str>(target) && !py::hasattr(target, "__fspath__"))
        throw py::type_error("results is a Project or the path of a results database, not " +
                             py::repr(target).cast<std::string>());
    const fs::path path = target.cast<fs::path>();
    if (qxm::Database::IsServerName(qxm::fromPath(path))) return qxm::fromPath(path);
    requireFilePath("results", path, false);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        const std::string text = "no results database " + path.string();
        PyErr_SetString(PyExc_FileNotFoundError, text.c_str());
        throw py::error_already_set();
    }
    return absolutePath(path);
}

// The owner kinds as the results tables name them; the library would take any other text
// for a utility.
std::wstring ownerKind(const std::string& text) {
    const std::wstring kind = qxm::toUpperAscii(qxm::fromUtf8(text));
    for (const wchar_t* known : {L"Stream", L"Contents", L"Air-Emission", L"Utility"})
        if (kind == qxm::toUpperAscii(known)) return known;
    throw py::value_error(
        "owner is \"Stream\", \"Contents\", \"Air-Emission\" or \"Utility\", not \"" + text + "\"");
}

// The library writes the limits of a size unit it does not know as 0: refused here first.
void requireLengthUnit(const std::wstring& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (!row || row->internalUnit != L"m")
        throw py::value_error("\"" + qxm::toUtf8(unit) +
                              "\" is not a unit of length (micron, mm, m, ...)");
}

// The results record sets stay on the database of their first write: let go before and
// after each write, so that each write goes to the database it names and none outlives it.
struct FreshResultsSets {
    FreshResultsSets() { destroy(); }
    ~FreshResultsSets() { destroy(); }
    static void destroy() {
        CRThermodynamicPhaseSet::Destroy();
        CRPhaseComponentsSet::Destroy();
        CRSizeDistributionSet::Destroy();
    }
};

void writeComposition(const MaterialHandle& h, const py::object& target, const std::string& owner,
                      long ownerID, const std::wstring& sizeUnit) {
    const std::wstring database = resultsDatabase(target);
    const std::wstring kind = ownerKind(owner);
    requireLengthUnit(sizeUnit);
    const py::gil_scoped_release released;
    const LibraryCall call;
    try {
        qxm::Database results;
        results.Open(
            qxm::ConnectString::make(database, qxm::Configuration::current().databasePassword));
        const FreshResultsSets sets;
        h.get().writeCompositionToDB(&results, kind, ownerID, sizeUnit);
    } catch (const qxm::DbError& failure) {
        // What the record sets showed first (a missing table) says more than the failure.
        const std::string shown = call.messages().empty() ? "" : call.messages() + "\n";
        throw qxm::DbError(
            qxm::fromUtf8("results database \"" + qxm::toUtf8(qxm::displayDatabaseName(database)) +
                          "\": the composition was not written: " + shown + failure.what()));
    }
}

std::string compositionReport(const MaterialHandle& h, const py::object& kind) {
    const std::lock_guard lock(libraryMutex());
    const Material& m = h.get();
    std::wostringstream text;
    if (py::isinstance<PHASE>(kind)) {
        m.printPhaseComposition(text, knownPhase(kind.cast<PHASE>()));
        return qxm::toUtf8(text.str());
    }
    const std::string name = py::isinstance<py::str>(kind) ? kind.cast<std::string>() : "";
    if (name == "material")
        m.printComposition(text);
    else if (name == "stream")
        m.printStreamComposition(text);
    else if (name == "contents")
        m.printContentsComposition(text);
    else if (name == "air-emission")
        m.printAirEmissionStreamComposition(text);
    else
        throw py::value_error(
            "a report is \"material\", \"stream\", \"contents\", "
            "\"air-emission\" or a Phase, not " +
            py::repr(kind).cast<std::string>());
    return qxm::toUtf8(text.str());
}

}  // namespace

void bindResults(py::module_& m) {
    py::class_<MaterialHandle> c = boundClass<MaterialHandle>(m, "Material");
    c.def("write_composition", &writeComposition, "results"_a, "owner"_a, "owner_id"_a,
          "size_unit"_a = L"micron",
          "Writes the composition into a results database: results is a Project (the "
          "results.db beside its project database) or the path of a results database (or a "
          "PostgreSQL connect string). Each phase with components gets a [ThermodynamicPhase] "
          "row, a [PhaseComponents] row per component and a [SizeDistribution] row per size "
          "interval (limits in size_unit), owned by owner (\"Stream\", \"Contents\", "
          "\"Air-Emission\" or \"Utility\", any case) owner_id. All of the material's rows are "
          "written or, when the database refuses one, none: DatabaseError with the engine's "
          "text. FileNotFoundError for a file that is not there; ValueError for another owner "
          "or a size unit that is not a length.");
    c.def("composition_report", &compositionReport, "kind"_a = "material",
          "The composition report as the library writes it into a host's report: phase by "
          "phase the phase, its mass fraction and each component's mass fraction in it, lines "
          "ending in CR LF. kind names the report (\"material\", \"stream\", \"contents\", "
          "\"air-emission\": the same text) or is a Phase, whose block alone comes back (empty "
          "when it has no components).");
}

}  // namespace qxmpy
