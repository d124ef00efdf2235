#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct ComponentOptions {
    long id = 0;
    double temperature = 298.15;
    std::string temperatureUnit = "K";
    std::string database = "materials.db";
};

constexpr double kPressure = qxm::kStandardAtmosphere;  // Pa, for the density

// One line: a name, the value in its internal unit and in a user unit.
class Table {
public:
    explicit Table(double molecularWeight) : mw_(molecularWeight) {}

    void heading(const std::string& title) const { fmt::print("\n{}\n", title); }
    void value(const std::string& name, double internal, const char* internalUnit,
               const wchar_t* userUnit = nullptr) const {
        if (internal == qxm::kNotSet) {
            fmt::print("  {:<34}not set\n", name);
            return;
        }
        const std::string inInternalUnit = withUnit(internal, internalUnit);
        if (!userUnit) {
            fmt::print("  {:<34}{}\n", name, inInternalUnit);
            return;
        }
        fmt::print("  {:<34}{:<28}{}\n", name, inInternalUnit,
                   withUnit(InternalToUser(userUnit, internal, mw_, 1), qxm::toUtf8(userUnit)));
    }

private:
    static std::string withUnit(double value, const std::string& unit) {
        return unit.empty() ? fmt::format("{:.8g}", value) : fmt::format("{:.8g} {}", value, unit);
    }
    double mw_;
};

void printConstants(const PureComponentData& d, const Table& t) {
    t.heading("Constants");
    t.value("molecular weight", d.getMolecularWeight(), "kg/kmol");
    t.value("critical temperature", d.getCriticalTemperature(), "K", L"C");
    t.value("critical pressure", d.getCriticalPressure(), "Pa", L"bar");
    t.value("critical molar volume", d.getCriticalMolarVolume(), "m3/kmol", L"Cc/gmole");
    t.value("critical compressibility", d.getCriticalCompressibility(), "");
    t.value("Rackett compressibility", d.getRackettCriticalCompressibility(), "");
    t.value("normal boiling point", d.getBoilingPoint(), "K", L"C");
    t.value("freezing point", d.getFreezingPoint(), "K", L"C");
    t.value("acentric factor", d.getAcentricFact(), "");
    t.value("heat of formation", d.getDHForm(), "J/kmol", L"KJ/kg");
    t.value("Gibbs energy of formation", d.getDGForm(), "J/kmol", L"KJ/kg");
}

void printProperties(PureComponentData& d, const Table& t, double T) {
    t.heading(fmt::format("Properties at {:.8g} K (the density at {:.8g} Pa)", T, kPressure));
    t.value("heat capacity", d.getHeatCapacity(T), "J/kmol-K", L"KJ/kg-K");
    t.value("vapour pressure", d.getVaporPressure(T), "Pa", L"bar");
    t.value("heat of vaporisation", d.getHeatOfVaporization(T), "J/kmol", L"KJ/kg");
    t.value("density", d.getDensity(T, kPressure), "kmol/m3", L"kg/Cubic m");
    t.value("viscosity", d.getViscosity(T), "Pa s", L"cp");
    t.value("thermal conductivity", d.getThermalConductivity(T), "W/m-K", L"kcal-m/h-sqm-K");
}

// The temperature in kelvin, or an error message.
std::optional<double> temperatureInKelvin(const ComponentOptions& o) {
    const qxm::UnitRow* unit = qxm::UnitTable::instance().find(qxm::fromUtf8(o.temperatureUnit));
    if (!unit || unit->internalUnit != L"K") {
        fmt::print(stderr, "qxmat: \"{}\" is not a unit of temperature (qxmat units temperature)\n",
                   o.temperatureUnit);
        return std::nullopt;
    }
    const double kelvin = UserToInternal(qxm::fromUtf8(o.temperatureUnit), o.temperature, 1, 1);
    if (!(kelvin > 0) || !std::isfinite(kelvin)) {
        fmt::print(stderr, "qxmat: --T: {} {} is at or below 0 K\n",
                   qxm::formatNumber(o.temperature), o.temperatureUnit);
        return std::nullopt;
    }
    return kelvin;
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
    const std::optional<double> T = temperatureInKelvin(o);
    if (!T) return kUsageError;
    std::error_code error;
    const std::wstring path = qxm::fromUtf8(std::filesystem::absolute(o.database, error).string());
    const MaterialsFileContext context(path);
    const LoadedSets sets;
    if (const auto problem = materialProblem(o.database, path, o.id)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return kFailed;
    }
    PureComponentData data(o.id);
    fmt::print("Component {}: {} (alias {}), phase {}\n", o.id, qxm::toUtf8(data.getCommonName()),
               qxm::toUtf8(data.getAlias()), qxm::toUtf8(data.getPhase()));
    if (data.getComponentID() != o.id)
        fmt::print("  property rows of component {}\n", data.getComponentID());
    const Table table(data.getMolecularWeight());
    printConstants(data, table);
    printProperties(data, table, *T);
    return 0;
}

}  // namespace

void addComponentCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<ComponentOptions>();
    CLI::App* cmd = app.add_subcommand(
        "component", "Show a component's constants and its properties at a temperature");
    addIdentifierOption(*cmd, "ID", options->id, "material identifier of the component")
        ->required();
    addNumberOption(*cmd, "--T", options->temperature, "temperature (default 298.15)");
    cmd->add_option("--T-unit", options->temperatureUnit, "unit of --T (default K)");
    cmd->add_option("--db", options->database, "materials database file (default materials.db)");
    cmd->callback([options, &status] { status = runComponent(*options); });
}

}  // namespace qxmat
