// Finding components by name or CAS code, and listing the materials of the database.

#include "ComponentLookup.h"

#include <pybind11/stl.h>

#include <optional>
#include <vector>

#include "LibraryCall.h"
#include "qxmaterial/db/MaterialDirectory.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {
namespace {

using namespace pybind11::literals;

std::string shownDatabase() {
    return qxm::toUtf8(qxm::displayDatabaseName(currentMaterialsDBPath()));
}

// The materials of the database of use_project; DatabaseError with the engine's report when
// it cannot be read.
qxm::MaterialDirectory readDirectory(const LibraryCall& call) {
    requiredMaterialsDatabase();
    qxm::MaterialDirectory directory;
    if (!directory.readable())
        throw qxm::DbError(
            qxm::fromUtf8("materials database \"" + shownDatabase() + "\": " + call.messages()));
    return directory;
}

std::string candidatesOf(const std::vector<qxm::MaterialListing>& found) {
    std::string text;
    for (const qxm::MaterialListing& m : found)
        text += (text.empty() ? "" : ", ") + std::to_string(m.id) + " " + qxm::toUtf8(m.name) +
                (m.casCode.empty() ? "" : " (" + qxm::toUtf8(m.casCode) + ")");
    return text;
}

std::optional<std::string> textOrNone(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    return qxm::toUtf8(text);
}

py::list components(const std::optional<std::string>& match) {
    std::vector<qxm::MaterialListing> listed;
    {
        const py::gil_scoped_release released;
        const LibraryCall call;
        listed = readDirectory(call).matching(qxm::fromUtf8(match.value_or("")));
    }
    py::list rows;
    for (const qxm::MaterialListing& m : listed)
        rows.append(py::dict("id"_a = m.id, "name"_a = qxm::toUtf8(m.name),
                             "cas"_a = textOrNone(m.casCode), "formula"_a = textOrNone(m.formula)));
    return rows;
}

}  // namespace

std::wstring requiredMaterialsDatabase() {
    const std::wstring database = currentMaterialsDBPath();
    if (database.empty())
        throw py::value_error(
            "no materials database: call qxmaterial.use_project(project_path, database_dir) "
            "first");
    return database;
}

long componentNamed(const std::string& text, bool byCasCode) {
    const py::gil_scoped_release released;
    const LibraryCall call;
    const qxm::MaterialDirectory directory = readDirectory(call);
    const std::wstring wanted = qxm::fromUtf8(text);
    const std::vector<qxm::MaterialListing> found =
        byCasCode ? directory.withCasCode(wanted) : directory.find(wanted);
    if (found.size() == 1) return found.front().id;
    if (found.empty())
        throw py::key_error("no material in the materials database \"" + shownDatabase() + "\" " +
                            (byCasCode ? "has the CAS code" : "is named") + " \"" + text + "\"" +
                            (byCasCode ? "" : " or has it for its CAS code"));
    throw py::value_error(std::to_string(found.size()) + " materials match \"" + text +
                          "\": " + candidatesOf(found) + "; name one by its identifier");
}

void bindComponentLookup(py::module_& m) {
    m.def("components", &components, "match"_a = py::none(),
          "The materials of the materials database of use_project, by identifier, as dicts "
          "with id, name, cas and formula (None when not stored): every one, or with match "
          "those whose name, CAS code or formula contains that text, without regard to case. "
          "DatabaseError when the database cannot be read.");
}

}  // namespace qxmpy
