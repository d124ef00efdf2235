#pragma once

#include <map>
#include <memory>
#include <string>

#include "qxmaterial/export.h"

namespace qxm {
class Database;
}

// The process-wide connection manager: it knows the current project, derives the paths of
// its databases and keeps the databases it has opened.
//
// Paths, from the project database path P given to SetProjectPath and the database
// directory D given to SetDatabaseDirPath (the project directory is the folder of P):
//   GetDBPath                  P
//   GetMaterialsDBPath         D/materials.db (the project directory when D is empty)
//   GetResultsDBPath           <project directory>/results.db
//   GetStepDBPath(id)          <project directory>/steps/step<id>.db
//   GetRegulatoryCategoryDBPath, GetCatEquipDBPath, GetCatalogUtilityDBPath, GetEquipDBPath
//                              D/regulatory.db, D/catequip.db, D/catutility.db, D/equipment.db
// All paths are empty until SetProjectPath has been called.
class QXM_API CDBConnectionMngr {
public:
    static CDBConnectionMngr* Instance();

    // Non-zero when a host application context is registered.
    int GetCalledFromKilnor() const;

    void SetProjectPath(const std::wstring& projectPath);
    void SetDatabaseDirPath(const std::wstring& databaseDir);

    std::wstring GetDBPath() const { return projectPath_; }
    std::wstring GetMaterialsDBPath() const { return materialsPath_; }
    std::wstring GetResultsDBPath() const;
    std::wstring GetStepDBPath(unsigned int stepID) const;
    std::wstring GetRegulatoryCategoryDBPath() const;
    std::wstring GetCatEquipDBPath() const;
    std::wstring GetCatalogUtilityDBPath() const;
    std::wstring GetEquipDBPath() const;
    std::wstring GetProjectDirectory() const;
    std::wstring GetOriginalProjectDirectory() const { return GetProjectDirectory(); }
    std::wstring GetProjectName() const;
    std::wstring GetRecipeLanguageDB() const { return {}; }

    // The open project database, opened on first request through the database layer
    // (connect string with the configured password); null when the path is empty or the
    // file cannot be opened (missing, not a database, ...). Kept open until the project
    // path changes or CloseDatabases.
    qxm::Database* GetProjectDB();
    // The open database of a step, opened on first request as above; null when it cannot
    // be opened.
    qxm::Database* GetStepDB(unsigned int stepID);

    // Closes every database the manager opened (they are reopened on request).
    void CloseDatabases();

    CDBConnectionMngr(const CDBConnectionMngr&) = delete;
    CDBConnectionMngr& operator=(const CDBConnectionMngr&) = delete;

private:
    CDBConnectionMngr();
    ~CDBConnectionMngr();

    std::wstring inDatabaseDir(const wchar_t* fileName) const;
    std::wstring materialsDatabase() const;
    qxm::Database* openManaged(std::unique_ptr<qxm::Database>& slot, const std::wstring& path);

    std::wstring projectPath_;
    std::wstring databaseDir_;
    std::wstring materialsPath_;  // derived once: the record sets ask for it at every seek
    std::unique_ptr<qxm::Database> projectDB_;
    std::map<unsigned int, std::unique_ptr<qxm::Database>> stepDBs_;
};
