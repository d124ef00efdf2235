#include "dbconnection/CDBConnectionMngr.h"

#include <filesystem>

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/WidePath.h"

namespace {

std::wstring joinPath(const std::wstring& directory, const std::wstring& name) {
    return qxm::fromPath(qxm::toPath(directory) / qxm::toPath(name));
}

}  // namespace

CDBConnectionMngr* CDBConnectionMngr::Instance() {
    static CDBConnectionMngr manager;
    return &manager;
}

CDBConnectionMngr::CDBConnectionMngr() = default;
CDBConnectionMngr::~CDBConnectionMngr() = default;

int CDBConnectionMngr::GetCalledFromKilnor() const {
    return qxm::hostContext() != nullptr;
}

void CDBConnectionMngr::SetProjectPath(const std::wstring& projectPath) {
    if (projectPath != projectPath_) CloseDatabases();
    projectPath_ = projectPath;
    materialsPath_ = materialsDatabase();
}

void CDBConnectionMngr::SetDatabaseDirPath(const std::wstring& databaseDir) {
    databaseDir_ = databaseDir;
    materialsPath_ = materialsDatabase();
}

std::wstring CDBConnectionMngr::GetProjectDirectory() const {
    if (projectPath_.empty()) return {};
    return qxm::fromPath(qxm::toPath(projectPath_).parent_path());
}

std::wstring CDBConnectionMngr::GetProjectName() const {
    return qxm::fromPath(qxm::toPath(projectPath_).stem());
}

// The configured materials database wins over the one in the database directory, so that
// every project of a team can read one database on a server.
std::wstring CDBConnectionMngr::materialsDatabase() const {
    if (projectPath_.empty()) return {};
    const std::wstring& configured = qxm::Configuration::current().materialsDatabase;
    return configured.empty() ? inDatabaseDir(L"materials.db") : configured;
}

std::wstring CDBConnectionMngr::inDatabaseDir(const wchar_t* fileName) const {
    if (projectPath_.empty()) return {};
    return joinPath(databaseDir_.empty() ? GetProjectDirectory() : databaseDir_, fileName);
}

std::wstring CDBConnectionMngr::GetRegulatoryCategoryDBPath() const {
    return inDatabaseDir(L"regulatory.db");
}
std::wstring CDBConnectionMngr::GetCatEquipDBPath() const {
    return inDatabaseDir(L"catequip.db");
}
std::wstring CDBConnectionMngr::GetCatalogUtilityDBPath() const {
    return inDatabaseDir(L"catutility.db");
}
std::wstring CDBConnectionMngr::GetEquipDBPath() const {
    return inDatabaseDir(L"equipment.db");
}

std::wstring CDBConnectionMngr::GetResultsDBPath() const {
    if (projectPath_.empty()) return {};
    return joinPath(GetProjectDirectory(), L"results.db");
}

std::wstring CDBConnectionMngr::GetStepDBPath(unsigned int stepID) const {
    if (projectPath_.empty()) return {};
    return joinPath(joinPath(GetProjectDirectory(), L"steps"),
                    L"step" + std::to_wstring(stepID) + L".db");
}

qxm::Database* CDBConnectionMngr::openManaged(std::unique_ptr<qxm::Database>& slot,
                                              const std::wstring& path) {
    if (slot && slot->IsOpen()) return slot.get();
    slot.reset();
    if (path.empty()) return nullptr;
    auto database = std::make_unique<qxm::Database>();
    try {
        database->Open(
            qxm::ConnectString::make(path, qxm::Configuration::current().databasePassword));
    } catch (const qxm::DbError&) {
        return nullptr;  // the caller treats null as "no such database"
    }
    slot = std::move(database);
    return slot.get();
}

qxm::Database* CDBConnectionMngr::GetProjectDB() {
    return openManaged(projectDB_, projectPath_);
}

qxm::Database* CDBConnectionMngr::GetStepDB(unsigned int stepID) {
    return openManaged(stepDBs_[stepID], GetStepDBPath(stepID));
}

void CDBConnectionMngr::CloseDatabases() {
    projectDB_.reset();
    stepDBs_.clear();
}
