#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "CommandLine.h"
#include "Commands.h"
#include "ComponentConstants.h"
#include "DatabaseChecks.h"
#include "MaterialCatalog.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "OutputFormat.h"
#include "PropertyTable.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct ComponentOptions {
    MaterialArgument material;
    long id = 0;  // the identifier of the material named
    double temperature = 298.15;
    std::string temperatureUnit = "K";
    std::string database = "materials.db";
    OutputFormat format = OutputFormat::Text;
};

constexpr double kPressure = qxm::kStandardAtmosphere;  // Pa, for the density

// Each property with where its value came from: its correlation, an estimate, a fixed value
// or the library's default.
void addProperties(PureComponentData& d, Record& component, double T) {
    const PropertyTable t(
        d.getMolecularWeight(),
        component.section("properties", fmt::format("Properties at {:.8g} K (the density at "
                                                    "{:.8g} Pa)",
                                                    T, kPressure)));
    // Each value first, then its source, as a cached correlation leaves them.
    const auto from = [](Field& field, const qxm::PropertySource& source) {
        field.source = source.text();
    };
    Field& heatCapacity = t.value("heat capacity", d.getHeatCapacity(T), "J/kmole-K", L"KJ/kg-K");
    from(heatCapacity, d.getHeatCapacitySource(T));
    Field& vapourPressure = t.value("vapour pressure", d.getVaporPressure(T), "Pa", L"bar");
    from(vapourPressure, d.getVaporPressureSource(T));
    Field& vaporisation =
        t.value("heat of vaporisation", d.getHeatOfVaporization(T), "J/kmole", L"KJ/kg");
    from(vaporisation, d.getHeatOfVaporizationSource(T));
    Field& density = t.value("density", d.getDensity(T, kPressure), "kmole/Cubic m", L"kg/Cubic m");
    from(density, d.getDensitySource(T, kPressure));
    Field& viscosity = t.value("viscosity", d.getViscosity(T), "N-s/sqm", L"cp");
    from(viscosity, d.getViscositySource(T));
    Field& conductivity =
        t.value("thermal conductivity", d.getThermalConductivity(T), "watt/m-K", L"kcal-m/h-sqm-K");
    from(conductivity, d.getThermalConductivitySource(T));
}

void printComponent(const Record& component) {
    const auto text = [&](const char* name) { return scalarText(component.field(name)->value); };
    fmt::print("Component {}: {} (alias {}), phase {}\n", text("id"), text("name"), text("alias"),
               text("phase"));
    if (text("component") != text("id"))
        fmt::print("  property rows of component {}\n", text("component"));
    printPropertySection(*component.part("constants"));
    printPropertySection(*component.part("properties"));
}

// Closes the record sets a load opened, with their connections, when the command ends.
struct LoadedSets {
    LoadedSets() = default;
    LoadedSets(const LoadedSets&) = delete;
    LoadedSets& operator=(const LoadedSets&) = delete;
    ~LoadedSets() {
        CMaterialCommonSet::Destroy();
        CMaterialPropertySet::Destroy();
    }
};

int runComponent(const ComponentOptions& o) {
    const std::optional<double> T = temperatureInKelvin(o.temperature, o.temperatureUnit);
    if (!T) return kUsageError;
    const std::wstring path = libraryName(o.database);
    const MaterialsFileContext context(path);
    const LoadedSets sets;
    // Against a locked database the check and the load wait the busy timeout once in all.
    const qxm::LockWaitScope oneWait;
    if (const auto problem = materialProblem(o.database, path, o.id)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    PureComponentData data(o.id);
    CommandOutput output{Record(), {}, printComponent};
    Record& component = output.record;
    component.add("id", static_cast<long long>(o.id));
    component.add("name", qxm::toUtf8(data.getCommonName()));
    component.add("alias", qxm::toUtf8(data.getAlias()));
    component.add("phase", qxm::toUtf8(data.getPhase()));
    // The component whose property rows the data are: another one's where this one redirects.
    component.add("component", static_cast<long long>(data.getComponentID()));
    component.add("temperature", *T, "K");
    component.add("pressure", kPressure, "Pa");
    addConstants(data, component);
    addProperties(data, component, *T);
    printOutput(output, o.format);
    return 0;
}

}  // namespace

void addComponentCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<ComponentOptions>();
    CLI::App* cmd = app.add_subcommand(
        "component", "Show a component's constants and its properties at a temperature");
    addMaterialArgument(*cmd, "ID", options->material,
                        "material identifier, name or CAS code of the component")
        ->required();
    addNumberOption(*cmd, "--T", options->temperature, "temperature (default 298.15)");
    cmd->add_option("--T-unit", options->temperatureUnit, "unit of --T (default K)");
    cmd->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    addFormatOption(*cmd, options->format, "one row");
    cmd->callback([options, &status] {
        status = onMaterialNamed(options->material, options->database, options->id,
                                 [&] { return runComponent(*options); });
    });
}

}  // namespace qxmat
