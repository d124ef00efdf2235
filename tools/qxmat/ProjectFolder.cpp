#include "ProjectFolder.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>
#include <vector>

#include "dbconnection/CDBConnectionMngr.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WidePath.h"

namespace qxmat {
namespace {

constexpr const char* kProjectFile = "project.db";

std::string shown(const std::filesystem::path& path) {
    return path.string();
}

// Points the library at the project database of folder, with folder as the database
// directory, as a host does before it opens a project.
QXMaterialEntry* pointLibraryAt(const std::filesystem::path& folder) {
    return QXMaterialEntry::GetQXMaterialEntry(qxm::fromPath(folder / kProjectFile),
                                               qxm::fromPath(folder));
}

bool isEmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::directory_iterator(folder, error) ==
               std::filesystem::directory_iterator();
}

// Removes what a failed init made, newest first, so that the folder is as it was.
class Undo {
public:
    ~Undo() {
        std::error_code ignored;
        if (!done_)
            for (auto made = made_.rbegin(); made != made_.rend(); ++made)
                std::filesystem::remove(*made, ignored);
    }
    void made(const std::filesystem::path& path) { made_.push_back(path); }
    void keep() { done_ = true; }

private:
    std::vector<std::filesystem::path> made_;
    bool done_ = false;
};

void makeFolder(const std::filesystem::path& folder, Undo& undo) {
    std::vector<std::filesystem::path> missing;
    for (auto at = folder; !at.empty() && !std::filesystem::exists(at); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    std::filesystem::create_directories(folder);
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) undo.made(*made);
}

}  // namespace

ProjectLayout::ProjectLayout(const std::filesystem::path& projectFolder)
    : folder(std::filesystem::absolute(projectFolder).lexically_normal()) {
    pointLibraryAt(folder);
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    project = qxm::toPath(manager->GetDBPath());
    materials = qxm::toPath(manager->GetMaterialsDBPath());
    results = qxm::toPath(manager->GetResultsDBPath());
    step = qxm::toPath(manager->GetStepDBPath(kSampleStep));
}

std::optional<std::string> createSampleProject(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !isEmptyFolder(folder))
        return fmt::format(
            "{} is not an empty folder: init makes a new project only in a new or empty one",
            shown(folder));
    const ProjectLayout layout(folder);
    Undo undo;
    try {
        makeFolder(layout.folder, undo);
        makeFolder(layout.step.parent_path(), undo);
        const struct {
            qxm::DatabaseKind kind;
            const std::filesystem::path& path;
            bool withSample;
        } databases[] = {{qxm::DatabaseKind::Project, layout.project, true},
                         {qxm::DatabaseKind::Materials, layout.materials, true},
                         {qxm::DatabaseKind::Results, layout.results, false},
                         {qxm::DatabaseKind::Step, layout.step, true}};
        for (const auto& database : databases) {
            undo.made(database.path);
            qxm::DatabaseSchema::create(database.kind, qxm::fromPath(database.path),
                                        database.withSample);
        }
    } catch (const qxm::DbError& failure) {
        return fmt::format("cannot create the project in {}: {}", shown(folder), failure.what());
    } catch (const std::filesystem::filesystem_error& failure) {
        return fmt::format("cannot create the project in {}: {}", shown(folder),
                           failure.code().message());
    }
    undo.keep();
    return std::nullopt;
}

std::optional<ProjectFolder> ProjectFolder::open(const std::filesystem::path& folder,
                                                 std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        problem = fmt::format("no project folder {}", shown(folder));
        return std::nullopt;
    }
    ProjectLayout layout(folder);
    for (const auto& file : {layout.project, layout.materials})
        // The materials database may be on a server (the configuration's database.materials).
        if (!qxm::Database::IsServerName(qxm::fromPath(file)) &&
            !std::filesystem::is_regular_file(file, error)) {
            problem = fmt::format("{} holds no project: {} is missing (qxmat init makes one)",
                                  shown(folder), shown(file.filename()));
            return std::nullopt;
        }
    return ProjectFolder(std::move(layout));
}

ProjectFolder::ProjectFolder(ProjectLayout layout) : layout_(std::move(layout)) {
    pointLibraryAt(layout_.folder)->OpenProject();
}

ProjectFolder::ProjectFolder(ProjectFolder&& other) noexcept
    : layout_(std::move(other.layout_)),
      results_(std::move(other.results_)),
      open_(std::exchange(other.open_, false)) {}

ProjectFolder::~ProjectFolder() {
    if (!open_) return;
    pointLibraryAt(layout_.folder)->CloseProject();
    results_.reset();
    CDBConnectionMngr::Instance()->CloseDatabases();
}

qxm::Database& ProjectFolder::resultsDatabase() {
    if (!results_) {
        auto database = std::make_unique<qxm::Database>();
        database->Open(qxm::ConnectString::make(qxm::fromPath(layout_.results),
                                                qxm::Configuration::current().databasePassword));
        results_ = std::move(database);
    }
    return *results_;
}

}  // namespace qxmat
