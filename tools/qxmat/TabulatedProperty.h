#pragma once

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "qxmaterial/qxmaterial.h"

// The properties qxmat table and the web server tabulate over temperature.
namespace qxmat {

// A property of a material over temperature: its names, its internal unit and the user unit
// it is shown in unless the user names another.
struct TabulatedProperty {
    const char* name;   // on the command line, without regard to case, '-', '_' and ' '
    const char* label;  // on the axis
    double (*value)(const Material&, double T);
    const wchar_t* internalUnit;
    const wchar_t* userUnit;
};

inline constexpr TabulatedProperty kTabulated[] = {
    {"density", "Density",
     [](const Material& m, double T) { return m.getDensity(T, qxm::kStandardAtmosphere); },
     L"kmol/m3", L"kg/Cubic m"},
    {"heatcapacity", "Heat capacity",
     [](const Material& m, double T) { return m.getHeatCapacity(T); }, L"J/kmol-K", L"KJ/kg-K"},
    {"thermalconductivity", "Thermal conductivity",
     [](const Material& m, double T) { return m.getThermalConductivity(T); }, L"W/m-K",
     L"watt/m-K"},
    {"viscosity", "Viscosity", [](const Material& m, double T) { return m.getViscosity(T); },
     L"Pa s", L"cp"},
    {"vapourpressure", "Vapour pressure",
     [](const Material& m, double T) { return m.getLiquidVaporPressure(T, false); }, L"Pa", L"kPa"},
    {"heatofvaporisation", "Heat of vaporisation",
     [](const Material& m, double T) { return m.getHeatOfVaporization(T); }, L"J/kmol", L"KJ/kg"},
};

inline constexpr const char* kPropertyNames =
    "density, heat-capacity, thermal-conductivity, viscosity, vapour-pressure or "
    "heat-of-vaporisation";

// The American spellings name the same properties.
inline constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"vaporpressure", "vapourpressure"}, {"heatofvaporization", "heatofvaporisation"}};

inline const TabulatedProperty* tabulatedProperty(const std::string& text) {
    std::string key;
    for (char c : text)
        if (c != '-' && c != ' ' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view name = key;
    for (const auto& [american, british] : kAliases)
        if (name == american) name = british;
    const auto found = std::find_if(std::begin(kTabulated), std::end(kTabulated),
                                    [&](const TabulatedProperty& p) { return name == p.name; });
    return found != std::end(kTabulated) ? found : nullptr;
}

}  // namespace qxmat
