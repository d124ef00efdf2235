#include "qxmaterial/exports/PropertyTables.h"

#include <optional>

#include "materials/PropertyTables.h"

namespace {

using qxm::TabulatedProperty;

Array<double> tableOf(const Material* material, TabulatedProperty property,
                      const Array<double>& temperatures) {
    return material ? qxm::propertyTable(*material, property, temperatures) : Array<double>();
}

}  // namespace

Array<double> GenerateDensityData(const Material* material, const Array<double>& temperatures) {
    return tableOf(material, TabulatedProperty::Density, temperatures);
}

Array<double> GenerateHeatCapacityData(const Material* material,
                                       const Array<double>& temperatures) {
    return tableOf(material, TabulatedProperty::HeatCapacity, temperatures);
}

Array<double> GenerateThermalConductivityData(const Material* material,
                                              const Array<double>& temperatures) {
    return tableOf(material, TabulatedProperty::ThermalConductivity, temperatures);
}

Array<double> GenerateViscosityData(const Material* material, const Array<double>& temperatures) {
    return tableOf(material, TabulatedProperty::Viscosity, temperatures);
}

double TemperatureAverageProperty(const Material* material, const std::wstring& property, double Ta,
                                  double Tb) {
    const std::optional<TabulatedProperty> named = qxm::tabulatedPropertyNamed(property);
    return material && named ? qxm::temperatureAverage(*material, *named, Ta, Tb) : 0;
}
