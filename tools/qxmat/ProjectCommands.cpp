#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "ProjectFolder.h"
#include "PropertyPlot.h"
#include "PropertyTable.h"
#include "qxmaterial/qxmaterial.h"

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

// The project folder and the material every command on one material takes.
struct MaterialOptions {
    std::string project = ".";
    std::string material;
};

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

// Runs a command on one material of a project, read as the library reads it. Status 2 when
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

struct ConditionOptions {
    std::optional<double> temperature;
    std::string temperatureUnit = "K";
    std::optional<double> pressure;
    std::string pressureUnit = "Pa";
};

// Puts the material at the temperature and pressure given, each in its unit; without them
// it stays at the condition its master row gives. False, with a message, for a unit of
// another quantity or a condition at or below zero.
bool applyCondition(const ConditionOptions& o, Material& m) {
    std::optional<double> T = m.getTemperature(), P = m.getPressure();
    if (o.temperature) T = inInternalUnit(*o.temperature, o.temperatureUnit, L"K", "--T-unit");
    if (o.pressure) P = inInternalUnit(*o.pressure, o.pressureUnit, L"Pa", "--P-unit");
    if (!T || !P) return false;
    if (!(*T > 0) || !(*P > 0)) {
        fmt::print(stderr, "qxmat: the temperature and the pressure must be above 0 K and 0 Pa\n");
        return false;
    }
    m.setCondition(*T, *P);
    return true;
}

int runProps(const MaterialOptions& o, const ConditionOptions& condition) {
    return onMaterial(o.project, o.material,
                      [&](ProjectFolder&, const StoredMaterial& stored, Material& m) {
                          if (!applyCondition(condition, m)) return kUsageError;
                          fmt::print("Material {}: {} ({})\n", stored.id, qxm::toUtf8(stored.name),
                                     qxm::toUtf8(stored.kind));
                          printComposition(m);
                          printProperties(m);
                          return 0;
                      });
}

// A property the data-generation exports tabulate: its names, its internal unit and the
// user unit it is shown in unless the user names another.
struct TabulatedProperty {
    const char* name;   // on the command line, without regard to case, '-' and ' '
    const char* label;  // on the axis
    Array<double> (*generate)(const Material*, const Array<double>&);
    const wchar_t* internalUnit;
    const wchar_t* userUnit;
};

constexpr TabulatedProperty kTabulated[] = {
    {"density", "Density", GenerateDensityData, L"kmol/m3", L"kg/Cubic m"},
    {"heatcapacity", "Heat capacity", GenerateHeatCapacityData, L"J/kmol-K", L"KJ/kg-K"},
    {"thermalconductivity", "Thermal conductivity", GenerateThermalConductivityData, L"W/m-K",
     L"watt/m-K"},
    {"viscosity", "Viscosity", GenerateViscosityData, L"Pa s", L"cp"},
};

const TabulatedProperty* tabulatedProperty(const std::string& text) {
    std::string key;
    for (char c : text)
        if (c != '-' && c != ' ' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = std::find_if(std::begin(kTabulated), std::end(kTabulated),
                                    [&](const TabulatedProperty& p) { return key == p.name; });
    return found != std::end(kTabulated) ? found : nullptr;
}

struct TableOptions {
    MaterialOptions material;
    std::string property;
    double from = 0;
    double to = 0;
    double step = 0;
    std::string temperatureUnit = "K";
    std::string unit;  // empty: the property's user unit
    std::string plot;
};

constexpr int kMostRows = 10001;

// The temperatures of the table in K, from --from to --to by --step in the temperature
// unit; a message instead when they make no table.
std::optional<Array<double>> temperaturesOf(const TableOptions& o) {
    const auto from = inInternalUnit(o.from, o.temperatureUnit, L"K", "--T-unit");
    const auto to = inInternalUnit(o.to, o.temperatureUnit, L"K", "--T-unit");
    if (!from || !to) return std::nullopt;
    const double step = *inInternalUnit(o.from + o.step, o.temperatureUnit, L"K", "") - *from;
    auto refuse = [](const char* why) {
        fmt::print(stderr, "qxmat: {}\n", why);
        return std::nullopt;
    };
    if (!(*from > 0)) return refuse("--from must be above 0 K");
    if (!(*to >= *from)) return refuse("--to must not be below --from");
    if (!(step > 0)) return refuse("--step must be above 0");
    const double rows = std::floor((*to - *from) / step + 1e-9) + 1;
    if (rows > kMostRows) return refuse("the table would have more than 10001 rows");
    Array<double> temperatures;
    for (int i = 0; i < static_cast<int>(rows); ++i) temperatures.add(*from + i * step);
    return temperatures;
}

// The unit the table shows the property in, if it measures the property.
std::optional<std::wstring> displayUnit(const TableOptions& o, const TabulatedProperty& p) {
    const std::wstring unit = o.unit.empty() ? p.userUnit : qxm::fromUtf8(o.unit);
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    if (row && row->internalUnit == p.internalUnit) return unit;
    fmt::print(stderr, "qxmat: \"{}\" is not a unit of {} (internal {}; qxmat units lists them)\n",
               o.unit, p.label, qxm::toUtf8(p.internalUnit));
    return std::nullopt;
}

// The table on standard output, and the plot when one is asked for.
int printTable(const TableOptions& o, const TabulatedProperty& property, const std::wstring& unit,
               const StoredMaterial& stored, const Material& m, const Array<double>& temperatures) {
    const Array<double> values = property.generate(&m, temperatures);
    const std::wstring temperatureUnit = qxm::fromUtf8(o.temperatureUnit);
    PropertyCurve curve{{},
                        {},
                        fmt::format("Temperature [{}]", o.temperatureUnit),
                        fmt::format("{} [{}]", property.label, qxm::toUtf8(unit)),
                        qxm::toUtf8(stored.name)};
    fmt::print("{:>14}  {}\n", curve.xLabel, curve.yLabel);
    for (int i = 0; i < temperatures.getSize(); ++i) {
        const double T = temperatures[i];
        const double shownT = InternalToUser(temperatureUnit, T, 1, 1);
        const double shown = InternalToUser(unit, values[i], m.getMolecularWeight(),
                                            m.getDensity(T, qxm::kStandardAtmosphere));
        fmt::print("{:>14.8g}  {:.8g}\n", shownT, shown);
        curve.x.push_back(shownT);
        curve.y.push_back(shown);
    }
    if (o.plot.empty()) return 0;
    if (!std::all_of(curve.y.begin(), curve.y.end(), [](double y) { return std::isfinite(y); })) {
        fmt::print(stderr, "qxmat: no plot: the property is not a number at some temperatures\n");
        return kFailed;
    }
    if (const auto problem = plotSvg(curve, o.plot)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    std::fflush(stdout);  // the table first, then the note
    fmt::print(stderr, "plotted to {}\n", o.plot);
    return 0;
}

int runTable(const TableOptions& o) {
    const TabulatedProperty* property = tabulatedProperty(o.property);
    if (!property) {
        fmt::print(stderr,
                   "qxmat: no property \"{}\" to tabulate: density, heat-capacity, "
                   "thermal-conductivity or viscosity\n",
                   o.property);
        return kUsageError;
    }
    const auto unit = displayUnit(o, *property);
    const auto temperatures = temperaturesOf(o);
    if (!unit || !temperatures) return kUsageError;
    return onMaterial(o.material.project, o.material.material,
                      [&](ProjectFolder&, const StoredMaterial& stored, Material& m) {
                          return printTable(o, *property, *unit, stored, m, *temperatures);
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
                          std::ofstream file(out, std::ios::binary);
                          if (!(file << bytes) || !file.flush()) {
                              fmt::print(stderr, "qxmat: cannot write {}: {}\n", out,
                                         std::strerror(errno));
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
    fmt::print("wrote the composition of {} for {} {} to {}: {}\n", qxm::toUtf8(stored.name),
               qxm::toUtf8(owner), o.ownerID, file.filename().string(), phasesWithComponents(m));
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

// The project folder and the material, as every command on one material takes them.
void addMaterialOptions(CLI::App& command, MaterialOptions& o) {
    command.add_option("MATERIAL", o.material, "the material, by identifier or by name")
        ->required();
    command.add_option("--project", o.project, "the project folder (default: this folder)");
}

void addPropsCommand(CLI::App& app, int& status) {
    auto material = std::make_shared<MaterialOptions>();
    auto condition = std::make_shared<ConditionOptions>();
    CLI::App* props = app.add_subcommand(
        "props", "Every bulk and transfer property of a project's material, in user units");
    addMaterialOptions(*props, *material);
    addNumberOption(*props, "--T", condition->temperature,
                    "temperature (default: the material's own)");
    props->add_option("--T-unit", condition->temperatureUnit, "unit of --T (default K)");
    addNumberOption(*props, "--P", condition->pressure, "pressure (default: the material's own)");
    props->add_option("--P-unit", condition->pressureUnit, "unit of --P (default Pa)");
    props->callback([material, condition, &status] { status = runProps(*material, *condition); });
}

void addTableCommand(CLI::App& app, int& status) {
    auto o = std::make_shared<TableOptions>();
    CLI::App* table = app.add_subcommand(
        "table", "A property of a project's material over a temperature range, and its plot");
    addMaterialOptions(*table, o->material);
    table
        ->add_option("PROPERTY", o->property,
                     "density, heat-capacity, thermal-conductivity or viscosity")
        ->required();
    addNumberOption(*table, "--from", o->from, "the first temperature")->required();
    addNumberOption(*table, "--to", o->to, "the last temperature")->required();
    addNumberOption(*table, "--step", o->step, "between two temperatures", NumberRange::Positive)
        ->required();
    table->add_option("--T-unit", o->temperatureUnit, "unit of the temperatures (default K)");
    table->add_option("--unit", o->unit,
                      "unit of the property (default kg/Cubic m, KJ/kg-K, watt/m-K or cp)");
    table->add_option("--plot", o->plot, "also draw the table as an SVG file");
    table->callback([o, &status] { status = runTable(*o); });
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
    results->callback([o, &status] { status = runResults(*o); });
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

    addPropsCommand(app, status);
    addTableCommand(app, status);
    addReportCommand(app, status);
    addResultsCommand(app, status);
}

}  // namespace qxmat
