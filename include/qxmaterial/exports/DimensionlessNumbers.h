#pragma once

#include "qxmaterial/export.h"

// The dimensionless groups of the host's unit-operation models, in consistent internal
// units (no conversion is done). Each is 0 when an argument it tests is 0 or negative.
// Exported under these undecorated names, so that a host finds them with dlsym.
extern "C" {

// density · velocity · length / viscosity; the length is not tested.
QXM_API double ReynoldsNumber(double density, double velocity, double length, double viscosity);
// heat capacity · viscosity / thermal conductivity.
QXM_API double PrandtlNumber(double heatCapacity, double viscosity, double thermalConductivity);
// expansion coefficient · temperature difference · 9.8066 · length³ / kinematic viscosity²;
// the temperature difference is not tested and may be negative.
QXM_API double GrashofNumber(double expansionCoefficient, double temperatureDifference,
                             double length, double kinematicViscosity);
// The ratios of their two arguments.
QXM_API double ViscosityNumber(double a, double b);
QXM_API double CurvatureNumber(double a, double b);
}
