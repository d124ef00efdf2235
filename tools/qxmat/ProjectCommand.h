#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>

#include "CommandLine.h"
#include "MaterialCatalog.h"
#include "ProjectFolder.h"
#include "qxmaterial/materials/Material.h"

namespace qxmat {

// Runs a command on an open project folder; kFailed and the reason when it holds none.
template <class Command>
int onProject(const std::string& folder, Command command) {
    std::string problem;
    std::optional<ProjectFolder> project = ProjectFolder::open(folder, problem);
    if (!project) {
        fmt::print(stderr, "qxmat: {}\n", problem);
        return kFailed;
    }
    return command(*project);
}

// The project folder and the material every command on one material takes.
struct MaterialOptions {
    std::string project = ".";
    std::string material;
};

// Runs a command on one material of a project, read as the library reads it; kUsageError when
// the project has no such material.
template <class Command>
int onMaterial(const std::string& folder, const std::string& name, Command command) {
    return onProject(folder, [&](ProjectFolder& project) {
        std::string problem;
        const std::optional<StoredMaterial> stored = findMaterial(name, problem);
        if (!stored) {
            fmt::print(stderr, "qxmat: {}\n", problem);
            return kUsageError;
        }
        // A cell material takes its cell phase from the step whose cell types name it.
        Material material;
        material.createFromMaterialID(stored->id, stored->kind == L"Cell" ? kSampleStep : -1);
        return command(project, *stored, material);
    });
}

void addMaterialOptions(CLI::App& command, MaterialOptions& o);

void addTableCommand(CLI::App& app, int& status);  // TableCommand.cpp

}  // namespace qxmat
