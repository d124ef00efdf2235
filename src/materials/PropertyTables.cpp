#include "materials/PropertyTables.h"

#include <cmath>

#include "materials/GaussLegendre.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr double kOneAtmosphere = 101325.0;  // Pa
constexpr double kEmptyInterval = 1e-9;      // K
constexpr double kKelvinPerNode = 5;
constexpr int kFewestNodes = 3;
constexpr int kMostNodes = 25;

double valueAt(const Material& m, TabulatedProperty property, double T) {
    switch (property) {
        case TabulatedProperty::Density:
            return m.getDensity(T, kOneAtmosphere);
        case TabulatedProperty::HeatCapacity:
            return m.getHeatCapacity(T);
        case TabulatedProperty::ThermalConductivity:
            return m.getThermalConductivity(T);
        case TabulatedProperty::Viscosity:
            return m.getViscosity(T);
    }
    return 0;
}

int nodeCount(double interval) {
    const double nodes = std::ceil(interval / kKelvinPerNode);
    if (nodes <= kFewestNodes) return kFewestNodes;
    if (nodes > kMostNodes) return kMostNodes;
    return static_cast<int>(nodes);
}

}  // namespace

std::optional<TabulatedProperty> tabulatedPropertyNamed(const std::wstring& name) {
    struct Named {
        const wchar_t* name;
        TabulatedProperty property;
    };
    static const Named kNames[] = {
        {L"HeatCapacity", TabulatedProperty::HeatCapacity},
        {L"Viscosity", TabulatedProperty::Viscosity},
        {L"Density", TabulatedProperty::Density},
        {L"ThermalConductivity", TabulatedProperty::ThermalConductivity}};
    for (const Named& named : kNames)
        if (equalsNoCase(name, named.name)) return named.property;
    return std::nullopt;
}

Array<double> propertyTable(const Material& material, TabulatedProperty property,
                            const Array<double>& temperatures) {
    Array<double> values;
    for (double T : temperatures) values.add(valueAt(material, property, T));
    return values;
}

double temperatureAverage(const Material& material, TabulatedProperty property, double Ta,
                          double Tb) {
    const double interval = std::abs(Ta - Tb);
    if (!(interval >= kEmptyInterval)) return valueAt(material, property, Ta);
    const GaussLegendre rule = gaussLegendre(Ta, Tb, nodeCount(interval));
    const double mean =
        dotProduct(propertyTable(material, property, rule.nodes), rule.weights) / (Tb - Ta);
    // Temperatures far outside any correlation may give no number: no mean then.
    return std::isfinite(mean) ? mean : 0;
}

}  // namespace qxm
