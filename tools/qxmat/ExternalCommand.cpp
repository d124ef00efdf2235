// qxmat flash and qxmat activity: calculations of the external property system through
// the bridge, on components named as the system knows them.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct ExternalOptions {
    std::string package;
    std::vector<std::string> components;  // NAME:FRACTION
    bool threePhase = false;
    double temperature = 298.15;
    double pressure = qxm::kStandardAtmosphere;
};

struct Feed {
    Array<std::wstring> names;
    Array<double> fractions;
};

std::optional<Feed> feedOf(const std::vector<std::string>& components) {
    Feed feed;
    for (const auto& text : components) {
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
    }
    return feed;
}

void printColumn(const char* title, const Feed& feed, const Array<double>& values) {
    fmt::print("{}\n", title);
    for (int i = 0; i < feed.names.getSize() && i < values.getSize(); ++i)
        fmt::print("  {:<10}{:.6g}\n", qxm::toUtf8(feed.names[i]), values[i]);
}

// Runs the calculation; exit status 1 when the system is not installed or gave no result.
int runExternal(const ExternalOptions& options, bool flash) {
    const auto feed = feedOf(options.components);
    if (!feed) return 2;
    OvexComputationInterf bridge(
        qxm::fromUtf8(options.package), flash ? L"" : L"activityCoefficient", L"Liquid",
        options.temperature, options.pressure, feed->names, feed->fractions, L"");
    if (!bridge.isInstalled()) {
        fmt::print(stderr, "qxmat: the external property system is not installed\n");
        return 1;
    }
    if (!flash) {
        bridge.calculatePropertyAfterFlash();
        if (bridge.getProperty().getSize() == 0) return 1;
        printColumn("Activity coefficients", *feed, bridge.getProperty());
        return 0;
    }
    options.threePhase ? bridge.calculateEquilibrium3() : bridge.calculateEquilibrium();
    if (bridge.getVMoleFraction().getSize() == 0) return 1;
    fmt::print("Vapour fraction   {:.6g}\n", bridge.getVaporFraction());
    if (options.threePhase) {
        fmt::print("Liquid2 fraction  {:.6g}\n", bridge.getL2Fraction());
        printColumn("Liquid1 mole fractions", *feed, bridge.getL1MoleFraction());
        printColumn("Liquid2 mole fractions", *feed, bridge.getL2MoleFraction());
    }
    printColumn("Vapour mole fractions", *feed, bridge.getVMoleFraction());
    return 0;
}

CLI::App* addExternal(CLI::App& app, const char* name, const char* description,
                      ExternalOptions& options) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("--package", options.package, "property package (template) name")
        ->required();
    command->add_option("--component", options.components, "NAME:FRACTION, one per component")
        ->required();
    command->add_option("--T", options.temperature, "temperature in K");
    command->add_option("--P", options.pressure, "pressure in Pa");
    return command;
}

}  // namespace

void addExternalCommands(CLI::App& app, int& status) {
    static ExternalOptions flashOptions, activityOptions;
    CLI::App* flash =
        addExternal(app, "flash", "flash through the external property system", flashOptions);
    flash->add_flag("--three-phase", flashOptions.threePhase, "vapour-liquid-liquid flash");
    flash->callback([&status] { status = runExternal(flashOptions, true); });
    CLI::App* activity = addExternal(
        app, "activity", "liquid activity coefficients from the external system", activityOptions);
    activity->callback([&status] { status = runExternal(activityOptions, false); });
}

}  // namespace qxmat
