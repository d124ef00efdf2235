#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Handles.h"
#include "qxmaterial/db/MaterialDirectory.h"

namespace qxmpy {

// A project open as a host opens it: the library pointed at its databases and every
// material read into the registry; closed by close() or when the object goes. The library
// has one current project: while one is open no other opens.
class OpenProject {
public:
    // path: a project folder (its project.db, the folder also holding materials.db) or a
    // project database file (its folder holding materials.db). FileNotFoundError when either
    // database is missing, ValueError while another project is open.
    explicit OpenProject(const std::filesystem::path& path);
    ~OpenProject();
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;

    void close();
    bool isOpen() const { return current_ == this; }

    const std::wstring& projectDatabase() const { return project_; }
    const std::wstring& materialsDatabase() const { return materials_; }
    const std::wstring& resultsDatabase() const { return results_; }

    // Every material of the materials database, by identifier; ValueError once closed.
    std::vector<qxm::MaterialListing> materials() const;
    // The material of this identifier as the library reads it, a cell material with the cell
    // phases the cell types of step give it; KeyError when the project has none.
    std::unique_ptr<MaterialHandle> material(long id, long step) const;

    // The project open now, or none.
    static const OpenProject* current() { return current_; }

private:
    void requireOpen() const;

    std::wstring project_;
    std::wstring databaseDir_;
    std::wstring materials_;
    std::wstring results_;
    static OpenProject* current_;
};

// ValueError for `what` (use_project, a new Project) while a project is open.
void requireNoOpenProject(const char* what);

}  // namespace qxmpy
