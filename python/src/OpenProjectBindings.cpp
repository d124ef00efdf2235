// Projects: Project(path), open as a host opens one, its materials by identifier and name.

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <optional>
#include <string>
#include <variant>

#include "Bindings.h"
#include "ComponentLookup.h"
#include "OpenProject.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

// The material kinds by [MaterialTypeID].
std::optional<std::string> kindOf(long typeID) {
    constexpr const char* kKinds[] = {"PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent"};
    // Guards the table index: identifiers start at 1, so 3 reads entry 2, "Cell". Anything outside
    // 1 to 5 has no kind and becomes None in Python.
    if (typeID < 1 || typeID > 5) return std::nullopt;
    return kKinds[typeID - 1];
}

// The listing is complete, and the library lock released, before the first dict is made. A closed
// project raises ValueError from materials().
py::list materialsOf(const OpenProject& project) {
    py::list rows;
    for (const qxm::MaterialListing& m : project.materials())
        rows.append(
            py::dict("id"_a = m.id, "name"_a = qxm::toUtf8(m.name), "kind"_a = kindOf(m.typeID)));
    return rows;
}

std::unique_ptr<MaterialHandle> materialOf(const OpenProject& project,
                                           const std::variant<long, std::string>& key, long step) {
    // pybind11 fills the variant from the Python argument: an int arrives as the identifier and
    // goes straight to the project, a str falls through to the name lookup.
    if (const long* id = std::get_if<long>(&key)) return project.material(*id, step);
    // A name or CAS code: looked up in the project's materials database.
    project.materials();
    // componentNamed is not given the project, so the listing requested just before, whose result
    // is dropped, is what makes a closed project fail with ValueError before any name is searched.
    return project.material(componentNamed(std::get<std::string>(key), false), step);
}

// Gives the display form of a database name, used where the name may be a server's connect string
// and not a plain path.
std::string shown(const std::wstring& database) {
    return qxm::toUtf8(qxm::displayDatabaseName(database));
}

}  // namespace

// The Python object owns the OpenProject, so a project that was not closed explicitly is closed by
// the destructor when that object is collected.
void bindOpenProject(py::module_& m) {
    py::class_<OpenProject> c(
        m, "Project",
        "A project open as the host opens one (QXMaterialEntry::OpenProject): the library "
        "pointed at its project and materials databases and every material read. Close it "
        "with close() or use it as a context manager (with qxmaterial.Project(path) as p: "
        "...); one project is open at a time. Materials read from it stay valid after it is "
        "closed.");
    // The path converter accepts a str or a path-like object such as pathlib.Path.
    c.def(py::init<const std::filesystem::path&>(), "path"_a,
          "Opens the project of path: a project folder (its project.db, with materials.db and "
          "results.db beside it, as qxmat init makes it) or a project database file (the "
          "materials database in its folder). FileNotFoundError when the project or materials "
          "database is missing; ValueError while another project is open. Rows of a material "
          "that cannot be placed are left out with a UserWarning naming the material.");
    c.def("close", &OpenProject::close,
          "Closes the project (QXMaterialEntry::CloseProject); closing twice does nothing.");
    // Computed from the shared current project at each access, so it needs no flag that close()
    // would have to maintain.
    c.def_property_readonly(
        "closed", [](const OpenProject& p) { return !p.isOpen(); },
        "Whether the project is closed.");
    // The policy is required: for a returned reference pybind11 would otherwise try to copy, and
    // OpenProject cannot be copied. With it, the with statement yields the same Python object.
    c.def(
        "__enter__", [](OpenProject& p) -> OpenProject& { return p; },
        py::return_value_policy::reference_internal);
    // The exception details Python passes are ignored. Returning nothing gives None, so an
    // exception raised inside the with block still propagates after the project is closed.
    c.def("__exit__", [](OpenProject& p, const py::args&) { p.close(); });
    c.def_property_readonly("project_database", &OpenProject::projectDatabase,
                            "The path of the project database.");
    c.def_property_readonly(
        "materials_database", [](const OpenProject& p) { return shown(p.materialsDatabase()); },
        "The materials database (a server's connect string with its password masked).");
    c.def_property_readonly("results_database", &OpenProject::resultsDatabase,
                            "The path of the results database beside the project database, "
                            "which Material.write_composition(project, ...) writes to.");
    c.def("materials", &materialsOf,
          "The materials of the project, by identifier, as dicts with id, name and kind "
          "(\"PureComp\", \"Mixture\", \"Cell\", \"Utility\", \"Pseudocomponent\", or None). "
          "ValueError once the project is closed.");
    // step has an effect for cell materials alone, so callers of other kinds can leave the
    // default.
    c.def("material", &materialOf, "key"_a, "step"_a = 1,
          "The material of the project that key names, read as the library reads it (a "
          "Material with its phases, amounts, condition and size distributions): its "
          "identifier, its CAS code, its name in any case, or else the one name that contains "
          "the text. A cell material takes its cell phases from the cell types of step. "
          "KeyError when none matches, ValueError naming the candidates when several do, or "
          "once the project is closed.");
    c.def("__repr__", [](const OpenProject& p) {
        return "Project('" + qxm::toUtf8(p.projectDatabase()) + "'" +
               (p.isOpen() ? "" : ", closed") + ")";
    });
}

}  // namespace qxmpy
