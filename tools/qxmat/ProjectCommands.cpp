#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "MaterialCatalog.h"
#include "ProjectFolder.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {
namespace {

// Runs a command on an open project folder; status 1 and the reason when it holds none.
template <class Command>
int onProject(const std::string& folder, Command command) {
    std::string problem;
    std::optional<ProjectFolder> project = ProjectFolder::open(folder, problem);
    if (!project) {
        fmt::print(stderr, "qxmat: {}\n", problem);
        return 1;
    }
    return command(*project);
}

int runInit(const std::string& folder) {
    if (const auto problem = createSampleProject(folder)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return 1;
    }
    const ProjectLayout layout(folder);
    fmt::print("created the sample project in {}\n", layout.folder.string());
    for (const auto& file : {layout.project, layout.materials, layout.results, layout.step})
        fmt::print("  {}\n", file.lexically_relative(layout.folder).string());
    return 0;
}

// The name of a stored material, or "material N" when the project has none of that number.
std::string nameOf(long id, const std::vector<StoredMaterial>& materials) {
    const auto named = std::find_if(materials.begin(), materials.end(),
                                    [&](const StoredMaterial& m) { return m.id == id; });
    return named != materials.end() ? qxm::toUtf8(named->name) : fmt::format("material {}", id);
}

// "Water 60 kg Liquid, Ethanol 40 kg Liquid": the rows of a mixture or cell material.
std::string mixtureRows(long id, const std::vector<StoredMaterial>& materials) {
    std::string rows;
    CMixtureSet mixture;
    if (!mixture.OpenSet(id)) return rows;
    for (; !mixture.IsEOF(); mixture.MoveNext())
        rows += fmt::format("{}{} {:g} {} {}", rows.empty() ? "" : ", ",
                            nameOf(mixture.GetComponentID(), materials), mixture.GetAmount(),
                            qxm::toUtf8(mixture.GetAmountUOM()), qxm::toUtf8(mixture.GetPhase()));
    mixture.CloseSet();
    return rows;
}

// A pure component is its own component, unless its row 469 names the one whose data it
// takes.
std::string componentOf(long id, const std::vector<StoredMaterial>& materials) {
    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    const bool redirected = rows->OpenSet(id, qxm::property::kRedirection, L"", L"") &&
                            rows->GetIntegerValue() != qxm::kNotSetInt;
    const long component = redirected ? rows->GetIntegerValue() : id;
    rows->CloseSet();
    return redirected ? fmt::format("the data of {} ({})", nameOf(component, materials), component)
                      : "itself";
}

int runMaterials(ProjectFolder&) {
    const std::vector<StoredMaterial> materials = storedMaterials();
    fmt::print("{:>5}  {:<26}{:<17}{}\n", "ID", "Name", "Kind", "Components");
    for (const StoredMaterial& m : materials) {
        const bool mixed = m.kind == L"Mixture" || m.kind == L"Cell";
        fmt::print("{:>5}  {:<26}{:<17}{}\n", m.id, qxm::toUtf8(m.name), qxm::toUtf8(m.kind),
                   mixed ? mixtureRows(m.id, materials) : componentOf(m.id, materials));
    }
    return 0;
}

}  // namespace

void addProjectCommands(CLI::App& app, int& status) {
    auto folder = std::make_shared<std::string>(".");
    CLI::App* init = app.add_subcommand(
        "init", "Create the sample project (project, materials, results and step databases)");
    init->add_option("DIR", *folder, "a new or empty folder for the project")->required();
    init->callback([folder, &status] { status = runInit(*folder); });

    auto project = std::make_shared<std::string>(".");
    CLI::App* materials =
        app.add_subcommand("materials", "List the materials of a project with their components");
    materials->add_option("--project", *project, "the project folder (default: this folder)");
    materials->callback([project, &status] { status = onProject(*project, runMaterials); });
}

}  // namespace qxmat
