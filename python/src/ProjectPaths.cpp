#include "ProjectPaths.h"

#include <dbconnection/CDBConnectionMngr.h>
#include <pybind11/pybind11.h>

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WidePath.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmpy {

namespace py = pybind11;

std::wstring absolutePath(const std::filesystem::path& path) {
    return path.empty() ? std::wstring() : qxm::fromPath(std::filesystem::absolute(path));
}

void requireFilePath(const char* argument, const std::filesystem::path& path,
                     bool emptyMeansDefault) {
    if (path.empty() && emptyMeansDefault) return;
    try {
        qxm::Database::RequireFilePath(qxm::fromPath(path));
    } catch (const qxm::DbError& refusal) {
        throw py::value_error(std::string(argument) + ": " + qxm::toUtf8(refusal.text()));
    }
}

void pointLibraryAt(const std::wstring& projectPath, const std::wstring& databaseDir) {
    const std::wstring materialsBefore = currentMaterialsDBPath();
    QXMaterialEntry::GetQXMaterialEntry(projectPath, databaseDir);
    // The facade keeps the folder of the current project's databases when the project stays
    // the same; a script that names another folder means it.
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(databaseDir);
    // Components are shared by identifier: those of the previous materials database must not
    // answer for the new one. Components held by Python keep their data.
    if (currentMaterialsDBPath() != materialsBefore) Materials::Instance()->CleanUpPureComponents();
    // The preferred models are the project's: read again from the new project on first use.
    CPREFERPhysicalPropertyModelsSet::Destroy();
}

}  // namespace qxmpy
