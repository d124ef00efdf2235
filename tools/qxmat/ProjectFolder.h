#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qxm {
class Database;
}

namespace qxmat {

// The databases of a project folder, laid out as the connection manager finds them: the
// project database names the project, the folder is also its database directory (the
// materials database), and the results and step databases lie beside the project database.
struct ProjectLayout {
    explicit ProjectLayout(const std::filesystem::path& folder);

    std::filesystem::path folder;
    std::filesystem::path project;
    std::filesystem::path materials;
    std::filesystem::path results;
    std::filesystem::path step;  // of the sample's one step, kSampleStep
};

inline constexpr unsigned kSampleStep = 1;

// Makes the sample project in folder, which must be missing or empty: the project,
// materials and step databases with their sample data and an empty results database. On
// failure nothing is left behind and the message says why.
std::optional<std::string> createSampleProject(const std::filesystem::path& folder);

// A project folder open as a host opens a project: the library pointed at it and every
// material read into the registry; closed again when the object goes.
class ProjectFolder {
public:
    // A message instead when the folder holds no project.
    static std::optional<ProjectFolder> open(const std::filesystem::path& folder,
                                             std::string& problem);
    ~ProjectFolder();
    ProjectFolder(ProjectFolder&& other) noexcept;
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;
    ProjectFolder& operator=(ProjectFolder&&) = delete;

    const ProjectLayout& layout() const { return layout_; }
    // The results database, opened on first use and kept open until the project is closed,
    // as the results record sets keep the first database they write to. Throws
    // qxm::DbError when it cannot be opened.
    qxm::Database& resultsDatabase();

private:
    explicit ProjectFolder(ProjectLayout layout);
    ProjectLayout layout_;
    std::unique_ptr<qxm::Database> results_;
    bool open_ = true;
};

}  // namespace qxmat
