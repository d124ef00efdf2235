#pragma once

#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"

class Material;

// Property tables and temperature averages of a material for the host's unit-operation
// models; temperatures in K, values in internal units. Exported under these undecorated
// names, so that a host finds them with dlsym. A null material gives an empty table and an
// average of 0.
extern "C" {

// One value per temperature, in the same order: the density at one atmosphere, the heat
// capacity, the thermal conductivity and the viscosity.
QXM_API Array<double> GenerateDensityData(const Material* material,
                                          const Array<double>& temperatures);
QXM_API Array<double> GenerateHeatCapacityData(const Material* material,
                                               const Array<double>& temperatures);
QXM_API Array<double> GenerateThermalConductivityData(const Material* material,
                                                      const Array<double>& temperatures);
QXM_API Array<double> GenerateViscosityData(const Material* material,
                                            const Array<double>& temperatures);

// The mean of "HeatCapacity", "Viscosity", "Density" (at one atmosphere) or
// "ThermalConductivity" (any case) over [Ta, Tb], by Gauss-Legendre quadrature with one node
// per 5 K, at least 3 and at most 25; the value at Ta when the interval is empty; 0 for any
// other name.
QXM_API double TemperatureAverageProperty(const Material* material, const std::wstring& property,
                                          double Ta, double Tb);
}
