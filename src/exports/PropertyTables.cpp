#include "qxmaterial/exports/PropertyTables.h"

#include <algorithm>
#include <cmath>

#include "exports/GaussLegendre.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/WideString.h"

namespace {

constexpr double kOneAtmosphere = 101325.0;  // Pa
constexpr double kEmptyInterval = 1e-9;      // K
constexpr double kKelvinPerNode = 5;
constexpr int kFewestNodes = 3;
constexpr int kMostNodes = 25;

using Table = Array<double> (*)(const Material*, const Array<double>&);

template <class Value>
Array<double> tabulate(const Material* material, const Array<double>& temperatures, Value value) {
    Array<double> values;
    if (!material) return values;
    for (double T : temperatures) values.add(value(*material, T));
    return values;
}

// The table function of a property name, or null.
Table tableOf(const std::wstring& property) {
    struct Named {
        const wchar_t* name;
        Table table;
    };
    static const Named kTables[] = {{L"HeatCapacity", GenerateHeatCapacityData},
                                    {L"Viscosity", GenerateViscosityData},
                                    {L"Density", GenerateDensityData},
                                    {L"ThermalConductivity", GenerateThermalConductivityData}};
    for (const Named& named : kTables)
        if (qxm::equalsNoCase(property, named.name)) return named.table;
    return nullptr;
}

int nodeCount(double interval) {
    const double nodes = std::ceil(interval / kKelvinPerNode);
    if (nodes <= kFewestNodes) return kFewestNodes;
    if (nodes > kMostNodes) return kMostNodes;
    return static_cast<int>(nodes);
}

}  // namespace

Array<double> GenerateDensityData(const Material* material, const Array<double>& temperatures) {
    return tabulate(material, temperatures,
                    [](const Material& m, double T) { return m.getDensity(T, kOneAtmosphere); });
}

Array<double> GenerateHeatCapacityData(const Material* material,
                                       const Array<double>& temperatures) {
    return tabulate(material, temperatures,
                    [](const Material& m, double T) { return m.getHeatCapacity(T); });
}

Array<double> GenerateThermalConductivityData(const Material* material,
                                              const Array<double>& temperatures) {
    return tabulate(material, temperatures,
                    [](const Material& m, double T) { return m.getThermalConductivity(T); });
}

Array<double> GenerateViscosityData(const Material* material, const Array<double>& temperatures) {
    return tabulate(material, temperatures,
                    [](const Material& m, double T) { return m.getViscosity(T); });
}

double TemperatureAverageProperty(const Material* material, const std::wstring& property, double Ta,
                                  double Tb) {
    const Table table = tableOf(property);
    if (!material || !table) return 0;
    const double interval = std::abs(Ta - Tb);
    if (!(interval >= kEmptyInterval)) {
        Array<double> at;
        at.add(Ta);
        const Array<double> value = table(material, at);
        return value.getSize() > 0 ? value[0] : 0;
    }
    const qxm::GaussLegendre rule = qxm::gaussLegendre(Ta, Tb, nodeCount(interval));
    const double mean = qxm::dotProduct(table(material, rule.nodes), rule.weights) / (Tb - Ta);
    // Temperatures far outside any correlation may give no number: no mean then.
    return std::isfinite(mean) ? mean : 0;
}
