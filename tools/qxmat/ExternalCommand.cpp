// qxmat flash and qxmat activity: calculations of the external property system through
// the bridge, on components named as the system knows them, on a material made of stored
// components, or on a project's material.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialArguments.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "OutputFormat.h"
#include "ProjectCommand.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

constexpr double kDefaultTemperature = 298.15;

struct ExternalOptions {
    std::string package;
    MaterialOptions material;                // a project's material, or none
    std::vector<std::string> components;     // NAME:FRACTION, or ID:AMOUNT:UNIT:PHASE
    std::vector<std::string> externalNames;  // ID:NAME
    std::string database = "materials.db";
    bool threePhase = false;
    bool noFlash = false;
    bool henry = false;
    std::optional<double> temperature;  // K; without it a material's own, else 298.15
    std::optional<double> pressure;     // Pa
    OutputFormat format = OutputFormat::Text;
};

// What the system is sent (names it knows, mole fractions, conditions) and what the output
// calls each component.
struct Feed {
    Array<std::wstring> names;
    Array<double> fractions;
    std::vector<std::string> labels;
    double temperature = kDefaultTemperature;
    double pressure = qxm::kStandardAtmosphere;
};

std::optional<Feed> feedOf(const ExternalOptions& o) {
    Feed feed;
    feed.temperature = o.temperature.value_or(kDefaultTemperature);
    feed.pressure = o.pressure.value_or(qxm::kStandardAtmosphere);
    for (const auto& text : o.components) {
        const auto colon = text.rfind(':');
        const auto fraction =
            colon == std::string::npos ? std::nullopt : qxm::parseNumber(text.substr(colon + 1));
        if (!fraction || !(*fraction >= 0 && *fraction <= 1) || colon == 0) {
            fmt::print(stderr, "qxmat: --component {}: NAME:FRACTION with 0 <= FRACTION <= 1\n",
                       text);
            return std::nullopt;
        }
        feed.names.add(qxm::fromUtf8(text.substr(0, colon)));
        feed.fractions.add(*fraction);
        feed.labels.push_back(text.substr(0, colon));
    }
    return feed;
}

// The material's components with their shares of the whole material.
Feed feedOf(const Material& material) {
    Feed feed;
    feed.temperature = material.getTemperature();
    feed.pressure = material.getPressure();
    for (const PureComponent& c : material.getPureComponentList()) {
        feed.names.add(c.getOvexName());
        feed.fractions.add(material.getMoleFraction(c));
        feed.labels.push_back(qxm::toUtf8(c.getCommonName()));
    }
    return feed;
}

// The components as items of the output, each named by its label, at the conditions.
std::vector<Record>& addComponents(Record& output, const std::vector<std::string>& labels,
                                   double temperature, double pressure) {
    output.add("temperature", temperature, "K");
    output.add("pressure", pressure, "Pa");
    std::vector<Record>& components = output.list("components");
    for (const std::string& label : labels) components.emplace_back("name").add("name", label);
    return components;
}

// One value per component, as far as the system gave values.
void addColumn(std::vector<Record>& components, const char* name, const Array<double>& values,
               const char* unit = "") {
    for (int i = 0; i < static_cast<int>(components.size()) && i < values.getSize(); ++i)
        components[static_cast<std::size_t>(i)].add(name, numberOrNotSet(values[i]), unit);
}

void printColumn(const char* title, const std::vector<Record>& components, const char* name) {
    std::size_t width = 8;
    for (const Record& c : components)
        width = std::max(width, scalarText(c.field("name")->value).size());
    fmt::print("{}\n", title);
    for (const Record& c : components) {
        const Field* value = c.field(name);
        if (!value) break;
        const auto* number = std::get_if<double>(&value->value);
        fmt::print("  {:<{}}  {:.6g}\n", scalarText(c.field("name")->value), width,
                   number ? *number : qxm::kNotSet);
    }
}

// Where the system is looked for: the registry file of the configuration, and the entry in
// it for the configured version.
bool installed(OvexComputationInterf& bridge) {
    if (bridge.isInstalled()) return true;
    const qxm::Configuration& config = qxm::Configuration::current();
    if (config.registryFile.empty()) {
        fmt::print(stderr,
                   "qxmat: the external property system is not installed: set registry.file in "
                   "the configuration file named by {} (see \"Configuration\" in the README)\n",
                   qxm::Configuration::kEnvironmentVariable);
    } else {
        fmt::print(
            stderr,
            "qxmat: the external property system is not installed: the registry file {} "
            "(registry.file) has no orvtop under [SOFTWARE\\Tellmar\\OvexSystem\\{}\\vexa]\n",
            qxm::toUtf8(config.registryFile), qxm::toUtf8(config.externalVersion));
    }
    return false;
}

// Exit status 1 for a calculation that gave nothing: not converged, not finite, or refused
// (the system's own message then says why).
int noResult() {
    fmt::print(stderr, "qxmat: the external property system gave no result\n");
    return 1;
}

OvexComputationInterf bridgeFor(const ExternalOptions& o, const wchar_t* property,
                                const Feed& feed) {
    return OvexComputationInterf(qxm::fromUtf8(o.package), property, L"Liquid", feed.temperature,
                                 feed.pressure, feed.names, feed.fractions, L"");
}

// Exit status 1 when the system is not installed or gave no result.
int runFlash(const ExternalOptions& o, const Feed& feed) {
    OvexComputationInterf bridge = bridgeFor(o, L"", feed);
    if (!installed(bridge)) return 1;
    o.threePhase ? bridge.calculateEquilibrium3() : bridge.calculateEquilibrium();
    if (bridge.getVMoleFraction().getSize() == 0) return noResult();
    CommandOutput output{
        Record(), {}, [three = o.threePhase](const Record& flashed) {
            const auto& components = flashed.part("components")->items;
            const auto fraction = [&](const char* name) {
                return std::get<double>(flashed.field(name)->value);
            };
            fmt::print("Vapour fraction   {:.6g}\n", fraction("vapour fraction"));
            if (three) {
                fmt::print("Liquid2 fraction  {:.6g}\n", fraction("liquid2 fraction"));
                printColumn("Liquid1 mole fractions", components, "liquid1 mole fraction");
                printColumn("Liquid2 mole fractions", components, "liquid2 mole fraction");
            }
            printColumn("Vapour mole fractions", components, "vapour mole fraction");
        }};
    Record& flashed = output.record;
    flashed.add("vapour fraction", bridge.getVaporFraction());
    if (o.threePhase) flashed.add("liquid2 fraction", bridge.getL2Fraction());
    std::vector<Record>& components =
        addComponents(flashed, feed.labels, feed.temperature, feed.pressure);
    if (o.threePhase) {
        addColumn(components, "liquid1 mole fraction", bridge.getL1MoleFraction());
        addColumn(components, "liquid2 mole fraction", bridge.getL2MoleFraction());
    }
    addColumn(components, "vapour mole fraction", bridge.getVMoleFraction());
    printOutput(output, o.format);
    return 0;
}

// The coefficients of the given composition, without a flash.
int runActivity(const ExternalOptions& o, const Feed& feed) {
    OvexComputationInterf bridge = bridgeFor(o, L"activityCoefficient", feed);
    if (!installed(bridge)) return 1;
    bridge.calculatePropertyAfterFlash();
    if (bridge.getProperty().getSize() == 0) return noResult();
    CommandOutput output{Record(), "components", [](const Record& activity) {
                             printColumn("Activity coefficients",
                                         activity.part("components")->items,
                                         "activity coefficient");
                         }};
    addColumn(addComponents(output.record, feed.labels, feed.temperature, feed.pressure),
              "activity coefficient", bridge.getProperty());
    printOutput(output, o.format);
    return 0;
}

// The values of the entries of the material's LIQUID1, in entry order.
template <class Value>
Array<double> liquidValues(const Material& m, Value value) {
    Array<double> values;
    for (const Composition& entry : m.getCompositionListInPhase(LIQUID1)) values.add(value(entry));
    return values;
}

std::vector<std::string> liquidLabels(const Material& m) {
    std::vector<std::string> labels;
    for (const std::wstring& name : m.getNamesOfComponentsInPhase(LIQUID1))
        labels.push_back(qxm::toUtf8(name));
    return labels;
}

// The material's LIQUID1 through the material's own requests: its activity coefficients
// (after a flash, the liquid rebuilt from the first liquid of a split, unless --no-flash)
// and, with --henry, its Henry's constants.
int runMaterialActivity(const ExternalOptions& o, Material& m) {
    const Array<long> ids = m.getIDsOfComponentsInPhase(LIQUID1);
    if (ids.getSize() == 0) {
        fmt::print(stderr, "qxmat: the material has no LIQUID1 components\n");
        return 2;
    }
    Feed conditions;
    conditions.temperature = m.getTemperature();
    conditions.pressure = m.getPressure();
    OvexComputationInterf probe = bridgeFor(o, L"", conditions);
    if (!installed(probe)) return 1;
    // An entry the system gives no value keeps the not-set mark.
    for (const Composition& entry : m.getCompositionListInPhase(LIQUID1))
        m.setActivityCoefficient(LIQUID1, *entry.getComponent(), qxm::kNotSet);
    const std::wstring package = qxm::fromUtf8(o.package);
    m.setActivityCoefficient(LIQUID1, package, ids, L"", o.noFlash ? 1 : 0);
    const Array<double> gamma =
        liquidValues(m, [](const Composition& e) { return e.getActivityCoefficient(); });
    if (std::find(gamma.begin(), gamma.end(), qxm::kNotSet) != gamma.end()) return noResult();

    CommandOutput output{
        Record(), "components", [henry = o.henry](const Record& activity) {
            const auto& components = activity.part("components")->items;
            printColumn("Activity coefficients", components, "activity coefficient");
            printColumn("Liquid1 mole fractions", components, "liquid1 mole fraction");
            if (henry) printColumn("Henry's constants (Pa)", components, "Henry's constant");
        }};
    std::vector<Record>& components =
        addComponents(output.record, liquidLabels(m), m.getTemperature(), m.getPressure());
    addColumn(components, "activity coefficient", gamma);
    addColumn(components, "liquid1 mole fraction",
              liquidValues(m, [](const Composition& e) { return e.getMoleFraction(); }));
    if (o.henry) {
        m.setHenrysConstant(LIQUID1, package, ids, L"", L"");
        addColumn(components, "Henry's constant",
                  liquidValues(m, [](const Composition& e) { return e.getHenrysConstant(); }),
                  "Pa");
    }
    printOutput(output, o.format);
    return 0;
}

// --external-name ID:NAME: the name under which the system knows a stored component.
bool applyExternalNames(const std::vector<std::string>& texts) {
    Array<long> ids;
    Array<std::wstring> names;
    for (const std::string& text : texts) {
        const auto colon = text.find(':');
        const auto id =
            colon == std::string::npos ? std::nullopt : qxm::parseInteger(text.substr(0, colon));
        if (!id || *id < 0 || *id > 2147483647 || colon + 1 == text.size()) {
            fmt::print(stderr, "qxmat: --external-name {}: ID:NAME is needed\n", text);
            return false;
        }
        ids.add(static_cast<long>(*id));
        names.add(qxm::fromUtf8(text.substr(colon + 1)));
    }
    Materials::Instance()->SetOrvanePropertiesComponentNames(ids, names);
    return true;
}

// A material, made of stored components or read from a project: at --T and --P where they
// are given.
int runOnMaterial(const ExternalOptions& o, bool flash, Material& material) {
    if (!applyExternalNames(o.externalNames)) return 2;
    material.setCondition(o.temperature.value_or(material.getTemperature()),
                          o.pressure.value_or(material.getPressure()));
    return flash ? runFlash(o, feedOf(material)) : runMaterialActivity(o, material);
}

int runOnParts(const ExternalOptions& o, bool flash) {
    if (!isMaterialsFile(o.database)) return 1;
    const MaterialsFileContext context(libraryName(o.database));
    const std::optional<std::vector<Part>> parts = partsOf(o.components);
    if (!parts) return 2;
    Material material = materialOf(*parts, o.temperature.value_or(kDefaultTemperature),
                                   o.pressure.value_or(qxm::kStandardAtmosphere));
    return runOnMaterial(o, flash, material);
}

int usageError(const char* message) {
    fmt::print(stderr, "qxmat: {}\n", message);
    return 2;
}

int runExternal(const ExternalOptions& o, bool flash) {
    if (!o.material.material.empty()) {
        if (!o.components.empty()) return usageError("give MATERIAL or --component, not both");
        return onMaterial(o.material.project, o.material.material,
                          [&](ProjectFolder&, const StoredMaterial&, Material& m) {
                              return runOnMaterial(o, flash, m);
                          });
    }
    if (o.components.empty()) return usageError("give MATERIAL or --component");
    const auto parts = std::count_if(o.components.begin(), o.components.end(), isPartText);
    if (parts == std::ssize(o.components)) return runOnParts(o, flash);
    if (parts != 0)
        return usageError(
            "--component: give every component as NAME:FRACTION or every one as "
            "ID:AMOUNT:UNIT:PHASE");
    if (!o.externalNames.empty())
        return usageError("--external-name: only for a material of stored components");
    const auto feed = feedOf(o);
    if (!feed) return 2;
    return flash ? runFlash(o, *feed) : runActivity(o, *feed);
}

CLI::App* addExternal(CLI::App& app, const char* name, const char* description,
                      ExternalOptions& options, const char* csvRows) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("--package", options.package, "property package (template) name")
        ->required();
    command->add_option("MATERIAL", options.material.material,
                        "a project's material, by identifier or by name");
    command->add_option("--project", options.material.project,
                        "the project folder of MATERIAL (default: this folder)");
    command->add_option("--component", options.components,
                        "instead of MATERIAL: NAME:FRACTION, one per component named as the "
                        "system knows it; or ID:AMOUNT:UNIT:PHASE, one per stored component, as "
                        "qxmat mixture takes them");
    command->add_option("--db", options.database,
                        "the materials database of ID:AMOUNT:UNIT:PHASE (default materials.db)");
    command->add_option("--external-name", options.externalNames,
                        "ID:NAME: the name the system knows a stored component by (default: its "
                        "name in the database)");
    addNumberOption(*command, "--T", options.temperature,
                    "temperature in K (default: a project material's own, else 298.15)",
                    NumberRange::Positive);
    addNumberOption(*command, "--P", options.pressure,
                    "pressure in Pa (default: a project material's own, else 101325)",
                    NumberRange::Positive);
    addFormatOption(*command, options.format, csvRows);
    return command;
}

}  // namespace

void addExternalCommands(CLI::App& app, int& status) {
    static ExternalOptions flashOptions, activityOptions;
    CLI::App* flash = addExternal(app, "flash", "flash through the external property system",
                                  flashOptions, "one row");
    flash->add_flag("--three-phase", flashOptions.threePhase, "vapour-liquid-liquid flash");
    flash->callback([&status] { status = runExternal(flashOptions, true); });
    CLI::App* activity =
        addExternal(app, "activity", "liquid activity coefficients from the external system",
                    activityOptions, "one row per component");
    activity->add_flag("--no-flash", activityOptions.noFlash,
                       "material: the coefficients of LIQUID1 as it is, without a flash");
    activity->add_flag("--henry", activityOptions.henry,
                       "material: also the Henry's constants of LIQUID1");
    activity->callback([&status] { status = runExternal(activityOptions, false); });
}

}  // namespace qxmat
