#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialArguments.h"
#include "MaterialSummary.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "OutputFormat.h"
#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct MixtureOptions {
    std::vector<std::string> components;  // ID:AMOUNT:UNIT:PHASE
    double temperature = 298.15;
    std::string temperatureUnit = "K";
    double pressure = qxm::kStandardAtmosphere;
    std::string pressureUnit = "Pa";
    std::string database = "materials.db";
    std::string project;          // a project database whose preferred models apply
    std::string model = "Ideal";  // without one: the liquid-mixture density model
    OutputFormat format = OutputFormat::Text;
};

constexpr const wchar_t* kLiquidMixtureDensity = L"Liquid Mixture Density";

// "LIQUID1, LIQUID2, ...": the phases as --component takes them.
std::string phaseList() {
    std::string list;
    for (const qxm::PhaseNames& names : qxm::kPhaseNames)
        list += (list.empty() ? "" : ", ") + qxm::toUtf8(names.database);
    return list;
}

// A new folder of this process's own in the temporary folder, made exclusively.
std::filesystem::path temporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "qxmat-mixture-XXXXXX").string();
    if (!mkdtemp(name.data()))
        throw qxm::DbError(qxm::fromUtf8(
            fmt::format("cannot make a folder in {}: {}",
                        std::filesystem::temp_directory_path().string(), std::strerror(errno))));
    return name;
}

// The project database whose preferred models the material uses: the one given, or a
// temporary one that prefers the model of --model for the liquid-mixture density.
class ProjectDatabase {
public:
    explicit ProjectDatabase(const MixtureOptions& o) {
        std::filesystem::path file = o.project;
        if (file.empty()) {
            folder_ = temporaryFolder();
            file = folder_ / "project.db";
            qxm::DatabaseSchema::create(qxm::DatabaseKind::Project, qxm::fromUtf8(file.string()));
        }
        database_.Open(qxm::ConnectString::make(qxm::fromUtf8(file.string()), L""),
                       !o.project.empty());
        if (o.project.empty()) {
            qxm::Recordset models(database_);
            models.Open(qxm::RecordsetType::Table, L"PREFER-PhysicalPropertyModels");
            models.AddNew();
            models.SetText(L"PhysicalProperty", kLiquidMixtureDensity);
            models.SetText(L"ModelName", qxm::fromUtf8(o.model));
            models.Update();
        }
    }
    ~ProjectDatabase() {
        database_.Close();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ProjectDatabase(const ProjectDatabase&) = delete;
    ProjectDatabase& operator=(const ProjectDatabase&) = delete;

    qxm::Database& database() { return database_; }

private:
    std::filesystem::path folder_;
    qxm::Database database_;
};

int runMixture(const MixtureOptions& o) {
    const auto T = temperatureInKelvin(o.temperature, o.temperatureUnit);
    const auto P = inInternalUnit(o.pressure, o.pressureUnit, L"Pa", "--P-unit");
    if (!T || !P) return 2;
    if (!(*P > 0) || !std::isfinite(*P)) {
        fmt::print(stderr, "qxmat: --P: the pressure must be above 0 Pa\n");
        return 2;
    }
    if (!isMaterialsFile(o.database)) return 1;
    if (o.model != "Ideal" && o.model != "Rackett") {
        fmt::print(stderr, "qxmat: --model is Ideal or Rackett, not \"{}\"\n", o.model);
        return 2;
    }
    std::optional<ProjectDatabase> project;
    try {
        project.emplace(o);
    } catch (const qxm::DbError& failure) {
        fmt::print(stderr, "qxmat: cannot use the project database: {}\n", failure.what());
        return 1;
    }
    const MaterialsFileContext context(libraryName(o.database), &project->database());
    CPREFERPhysicalPropertyModelsSet::Destroy();  // read the preferences of this project
    const std::optional<std::vector<Part>> parts = partsOf(o.components);
    if (!parts) return 2;
    Material material = materialOf(*parts, *T, *P);
    CommandOutput output{Record(), {}, printMaterial};
    addComposition(material, output.record);
    addProperties(material, output.record);
    printOutput(output, o.format);
    CPREFERPhysicalPropertyModelsSet::Destroy();
    return 0;
}

}  // namespace

void addMixtureCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<MixtureOptions>();
    CLI::App* cmd = app.add_subcommand(
        "mixture", "Properties of a material made of stored components at a temperature");
    cmd->add_option("--component", options->components,
                    "ID:AMOUNT:UNIT:PHASE, once per component: a material identifier, an amount "
                    "in a unit of amount or mass (kmole, lbmole, kg, lb, ...) and a phase (" +
                        phaseList() + ")")
        ->required();
    addNumberOption(*cmd, "--T", options->temperature, "temperature (default 298.15)");
    cmd->add_option("--T-unit", options->temperatureUnit, "unit of --T (default K)");
    addNumberOption(*cmd, "--P", options->pressure, "pressure (default 101325)");
    cmd->add_option("--P-unit", options->pressureUnit, "unit of --P (default Pa)");
    cmd->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    cmd->add_option("--project", options->project,
                    "project database whose preferred models apply (read only)");
    cmd->add_option("--model", options->model,
                    "without --project: the liquid-mixture density model, Ideal (default) or "
                    "Rackett");
    addFormatOption(*cmd, options->format, "one row");
    cmd->callback([options, &status] { status = runMixture(*options); });
}

}  // namespace qxmat
