#pragma once

#include <optional>
#include <string>

#include "qxmaterial/core/Array.h"

class Material;

namespace qxm {

// The material properties tabulated over temperature and averaged over an interval: the
// density at one atmosphere, the heat capacity, the thermal conductivity and the viscosity.
enum class TabulatedProperty { Density, HeatCapacity, ThermalConductivity, Viscosity };

// "HeatCapacity", "Viscosity", "Density" or "ThermalConductivity" in any case; none else.
std::optional<TabulatedProperty> tabulatedPropertyNamed(const std::wstring& name);

// The property at each temperature (K), in the same order, in internal units.
Array<double> propertyTable(const Material& material, TabulatedProperty property,
                            const Array<double>& temperatures);

// The mean of the property over [Ta, Tb], by Gauss-Legendre quadrature with one node per
// 5 K, at least 3 and at most 25; the value at Ta when the interval is empty; 0 when the
// mean is no finite number.
double temperatureAverage(const Material& material, TabulatedProperty property, double Ta,
                          double Tb);

}  // namespace qxm
