/*
 * Opens a project by pointing the library at its databases and having it read the materials, and
 * closes it through the same library entry. The static current_ is shared by all instances: the
 * constructor sets it once the library has opened the project, close() clears it, and an instance
 * counts as open while it points to that instance. A material is looked up in the listing first,
 * so an unknown identifier fails before the library builds anything.
 */
#include "OpenProject.h"

#include <dbconnection/CDBConnectionMngr.h>

#include <algorithm>

#include "Bindings.h"
#include "LibraryCall.h"
#include "ProjectPaths.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DisplayName.h"
#include "qxmaterial/platform/WidePath.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {
namespace {

namespace fs = std::filesystem;

std::string shown(const std::wstring& database) {
    return qxm::toUtf8(qxm::displayDatabaseName(database));
}

// The exception thrown picks up the Python error set just before it, so the interpreter lock must
// be held here.
[[noreturn]] void fileNotFound(const std::string& text) {
    PyErr_SetString(PyExc_FileNotFoundError, text.c_str());
    throw py::error_already_set();
}

// A database the project needs: a file that is there, or a server's database (the
// configuration may name one for the materials).
void requireDatabase(const std::wstring& database, const char* what) {
    // With an error code the file test does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code error;
    if (!qxm::Database::IsServerName(database) &&
        !fs::is_regular_file(qxm::toPath(database), error))
        fileNotFound(std::string("no ") + what + " " + shown(database));
}

// Messages shown while reading (rows of a material that cannot be placed) become Python
// warnings: the project opens with what could be read.
void warnOf(const LibraryCall& call) {
    // The call returns nonzero when Python's filters turn the warning into an error, which must
    // then be passed on.
    if (!call.messages().empty() && PyErr_WarnEx(PyExc_UserWarning, call.messages().c_str(), 1))
        throw py::error_already_set();
}

}  // namespace

OpenProject* OpenProject::current_ = nullptr;

void requireNoOpenProject(const char* what) {
    if (const OpenProject* open = OpenProject::current())
        throw py::value_error(std::string(what) + ": the project " +
                              shown(open->projectDatabase()) + " is open; close it first");
}

OpenProject::OpenProject(const fs::path& path) {
    requireFilePath("path", path, false);
    std::error_code error;
    const bool folder = fs::is_directory(path, error);
    // A folder plant gives plant/project.db, a file path is kept; the database folder is plant
    // either way.
    project_ = absolutePath(folder ? path / "project.db" : path);
    databaseDir_ = qxm::fromPath(qxm::toPath(project_).parent_path());
    // Taken before the check for an open project, so two threads cannot both pass it.
    const LibraryCall call;
    requireNoOpenProject("Project");
    requireDatabase(project_, "project database");
    pointLibraryAt(project_, databaseDir_);
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    materials_ = manager->GetMaterialsDBPath();
    results_ = manager->GetResultsDBPath();
    // Checked this late because the path is known only after the library has been pointed at the
    // project.
    requireDatabase(materials_, "materials database");
    QXMaterialEntry::GetQXMaterialEntry(project_, databaseDir_)->OpenProject();
    current_ = this;
    warnOf(call);
}

OpenProject::~OpenProject() {
    close();
}

void OpenProject::close() {
    const std::lock_guard lock(libraryMutex());
    // Makes a second close() and the destructor after it do nothing, and keeps an instance that is
    // not current from closing another's project.
    if (!isOpen()) return;
    current_ = nullptr;
    QXMaterialEntry::GetQXMaterialEntry(project_, databaseDir_)->CloseProject();
    CDBConnectionMngr::Instance()->CloseDatabases();
}

void OpenProject::requireOpen() const {
    if (!isOpen()) throw py::value_error("the project " + shown(project_) + " is closed");
}

std::vector<qxm::MaterialListing> OpenProject::materials() const {
    const LibraryCall call;
    // Tested under the lock, so no other thread can close the project before the listing is read.
    requireOpen();
    const qxm::MaterialDirectory directory;
    if (!directory.readable())
        throw qxm::DbError(
            qxm::fromUtf8("materials database \"" + shown(materials_) + "\": " + call.messages()));
    return directory.materials();
}

std::unique_ptr<MaterialHandle> OpenProject::material(long id, long step) const {
    const std::vector<qxm::MaterialListing> listed = materials();
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [id](const qxm::MaterialListing& m) { return m.id == id; });
    if (found == listed.end())
        throw py::key_error("material " + std::to_string(id) + " is not in the project " +
                            shown(project_));
    constexpr long kCellType = 3;
    const LibraryCall call;
    auto material = std::make_unique<Material>();
    // For a listed type 3 the caller's step is passed on, for other types -1: step 2 stays 2 for a
    // cell and becomes -1 for a mixture.
    material->createFromMaterialID(id, found->typeID == kCellType ? step : -1);
    auto held = std::make_unique<MaterialHandle>(std::move(material));
    warnOf(call);
    return held;
}

}  // namespace qxmpy
