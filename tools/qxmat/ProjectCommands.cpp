#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "MaterialCatalog.h"
#include "MaterialSummary.h"
#include "NumberOptions.h"
#include "OutputFile.h"
#include "OutputFormat.h"
#include "ProjectCommand.h"
#include "ProjectFolder.h"
#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

int runInit(const std::string& folder) {
    if (const auto problem = createSampleProject(folder)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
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

void printMaterials(const Record& listing) {
    const auto text = [](const Record& m, const char* name) {
        return scalarText(m.field(name)->value);
    };
    fmt::print("{:>5}  {:<26}{:<17}{}\n", "ID", "Name", "Kind", "Components");
    for (const Record& m : listing.part("materials")->items)
        fmt::print("{:>5}  {:<26}{:<17}{}\n", text(m, "id"), text(m, "name"), text(m, "kind"),
                   text(m, "components"));
}

int runMaterials(ProjectFolder&, OutputFormat format) {
    const std::vector<StoredMaterial> materials = storedMaterials();
    CommandOutput output{Record(), "materials", printMaterials};
    std::vector<Record>& listed = output.record.list("materials");
    for (const StoredMaterial& m : materials) {
        const bool mixed = m.kind == L"Mixture" || m.kind == L"Cell";
        Record& material = listed.emplace_back("name");
        material.add("id", static_cast<long long>(m.id));
        material.add("name", qxm::toUtf8(m.name));
        material.add("kind", qxm::toUtf8(m.kind));
        material.add("components",
                     mixed ? mixtureRows(m.id, materials) : componentOf(m.id, materials));
    }
    printOutput(output, format);
    return 0;
}

struct ConditionOptions {
    std::optional<double> temperature;
    std::string temperatureUnit = "K";
    std::optional<double> pressure;
    std::string pressureUnit = "Pa";
};

// Puts the material at the temperature and pressure given, each in its unit; without them
// it stays at the condition its master row gives. False, with a message, for a unit of
// another quantity (given with or without its value) or a condition at or below zero.
bool applyCondition(const ConditionOptions& o, Material& m) {
    const auto T = inInternalUnit(o.temperature.value_or(1), o.temperatureUnit, L"K", "--T-unit");
    const auto P = inInternalUnit(o.pressure.value_or(1), o.pressureUnit, L"Pa", "--P-unit");
    if (!T || !P) return false;
    const double temperature = o.temperature ? *T : m.getTemperature();
    const double pressure = o.pressure ? *P : m.getPressure();
    if (!(temperature > 0) || !(pressure > 0)) {
        fmt::print(stderr, "qxmat: the temperature and the pressure must be above 0 K and 0 Pa\n");
        return false;
    }
    m.setCondition(temperature, pressure);
    return true;
}

int runProps(const MaterialOptions& o, const ConditionOptions& condition, OutputFormat format) {
    return onMaterial(
        o.project, o.material, [&](ProjectFolder&, const StoredMaterial& stored, Material& m) {
            if (!applyCondition(condition, m)) return kUsageError;
            CommandOutput output{Record(), {}, [](const Record& material) {
                                     fmt::print("Material {}: {} ({})\n",
                                                scalarText(material.field("id")->value),
                                                scalarText(material.field("name")->value),
                                                scalarText(material.field("kind")->value));
                                     printMaterial(material);
                                 }};
            output.record.add("id", static_cast<long long>(stored.id));
            output.record.add("name", qxm::toUtf8(stored.name));
            output.record.add("kind", qxm::toUtf8(stored.kind));
            addComposition(m, output.record);
            addProperties(m, output.record);
            printOutput(output, format);
            return 0;
        });
}

int runReport(const MaterialOptions& o, const std::string& out) {
    return onMaterial(o.project, o.material,
                      [&](ProjectFolder&, const StoredMaterial& stored, const Material& m) {
                          std::wostringstream text;
                          m.printComposition(text);
                          const std::string bytes = qxm::toUtf8(text.str());
                          if (out.empty()) {
                              fmt::print("{}", bytes);
                              return 0;
                          }
                          if (const auto problem = writeFile(out, bytes)) {
                              fmt::print(stderr, "qxmat: {}\n", *problem);
                              return kFailed;
                          }
                          fmt::print(stderr, "wrote the composition report of {} to {}\n",
                                     qxm::toUtf8(stored.name), out);
                          return 0;
                      });
}

struct ResultsOptions {
    MaterialOptions material;
    std::string owner;
    long ownerID = 0;
    std::string sizeUnit = "micron";
    OutputFormat format = OutputFormat::Text;
};

// The owner kinds a composition is written for, as the results tables name them.
std::optional<std::wstring> ownerKind(const std::string& text) {
    const std::wstring kind = qxm::toUpperAscii(qxm::fromUtf8(text));
    for (const wchar_t* known : {L"Stream", L"Contents", L"Air-Emission", L"Utility"})
        if (kind == qxm::toUpperAscii(known)) return known;
    fmt::print(stderr, "qxmat: --owner is Stream, Contents, Air-Emission or Utility, not \"{}\"\n",
               text);
    return std::nullopt;
}

// The phases of a material that have components, by the names the results give them.
std::string phasesWithComponents(const Material& m) {
    std::string names;
    for (int i = 0; i < qxm::kPhaseCount; ++i) {
        const PHASE ph = static_cast<PHASE>(i);
        if (m.getIDsOfComponentsInPhase(ph).getSize() > 0)
            names += (names.empty() ? "" : ", ") + qxm::toUtf8(Material::getPhaseDisplayName(ph));
    }
    return names;
}

int writeResults(const ResultsOptions& o, const std::wstring& owner, ProjectFolder& project,
                 const StoredMaterial& stored, const Material& m) {
    const std::filesystem::path& file = project.layout().results;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        fmt::print(stderr, "qxmat: the project has no results database {}\n", file.string());
        return kFailed;
    }
    try {
        m.writeCompositionToDB(&project.resultsDatabase(), owner, o.ownerID,
                               qxm::fromUtf8(o.sizeUnit));
    } catch (const qxm::DbError& failure) {
        fmt::print(stderr, "qxmat: the composition was not written: {}\n", failure.what());
        return kFailed;
    }
    CommandOutput output{Record(), {}, [](const Record& written) {
                             const auto text = [&](const char* name) {
                                 return scalarText(written.field(name)->value);
                             };
                             fmt::print("wrote the composition of {} for {} {} to {}: {}\n",
                                        text("material"), text("owner"), text("owner id"),
                                        text("file"), text("phases"));
                         }};
    output.record.add("material", qxm::toUtf8(stored.name));
    output.record.add("owner", qxm::toUtf8(owner));
    output.record.add("owner id", static_cast<long long>(o.ownerID));
    output.record.add("file", file.filename().string());
    output.record.add("phases", phasesWithComponents(m));
    printOutput(output, o.format);
    return 0;
}

int runResults(const ResultsOptions& o) {
    const std::optional<std::wstring> owner = ownerKind(o.owner);
    if (!owner || !inInternalUnit(1, o.sizeUnit, L"m", "--size-unit")) return kUsageError;
    return onMaterial(o.material.project, o.material.material,
                      [&](ProjectFolder& project, const StoredMaterial& stored, Material& m) {
                          return writeResults(o, *owner, project, stored, m);
                      });
}

void addPropsCommand(CLI::App& app, int& status) {
    auto material = std::make_shared<MaterialOptions>();
    auto condition = std::make_shared<ConditionOptions>();
    auto format = std::make_shared<OutputFormat>(OutputFormat::Text);
    CLI::App* props = app.add_subcommand(
        "props", "Every bulk and transfer property of a project's material, in user units");
    addMaterialOptions(*props, *material);
    addNumberOption(*props, "--T", condition->temperature,
                    "temperature (default: the material's own)");
    props->add_option("--T-unit", condition->temperatureUnit, "unit of --T (default K)");
    addNumberOption(*props, "--P", condition->pressure, "pressure (default: the material's own)");
    props->add_option("--P-unit", condition->pressureUnit, "unit of --P (default Pa)");
    addFormatOption(*props, *format, "one row");
    props->callback([material, condition, format, &status] {
        status = runProps(*material, *condition, *format);
    });
}

void addReportCommand(CLI::App& app, int& status) {
    auto material = std::make_shared<MaterialOptions>();
    auto out = std::make_shared<std::string>();
    CLI::App* report = app.add_subcommand(
        "report", "The composition report of a project's material (lines end in CR LF)");
    addMaterialOptions(*report, *material);
    report->add_option("--out", *out, "write it to this file (default: standard output)");
    report->callback([material, out, &status] { status = runReport(*material, *out); });
}

void addResultsCommand(CLI::App& app, int& status) {
    auto o = std::make_shared<ResultsOptions>();
    CLI::App* results = app.add_subcommand(
        "results", "Write a project's material into the project's results database");
    addMaterialOptions(*results, o->material);
    results->add_option("--owner", o->owner, "Stream, Contents, Air-Emission or Utility")
        ->required();
    addIdentifierOption(*results, "--id", o->ownerID, "the owner's identifier")->required();
    results->add_option("--size-unit", o->sizeUnit,
                        "unit of the particle sizes written (default micron)");
    addFormatOption(*results, o->format, "one row");
    results->callback([o, &status] { status = runResults(*o); });
}

}  // namespace

// The project folder and the material, as every command on one material takes them.
void addMaterialOptions(CLI::App& command, MaterialOptions& o) {
    command.add_option("MATERIAL", o.material, "the material, by identifier or by name")
        ->required();
    command.add_option("--project", o.project, "the project folder (default: this folder)");
}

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
    auto format = std::make_shared<OutputFormat>(OutputFormat::Text);
    addFormatOption(*materials, *format, "one row per material");
    materials->callback([project, format, &status] {
        status = onProject(*project,
                           [&](ProjectFolder& opened) { return runMaterials(opened, *format); });
    });

    addPropsCommand(app, status);
    addTableCommand(app, status);
    addReportCommand(app, status);
    addResultsCommand(app, status);
}

}  // namespace qxmat
