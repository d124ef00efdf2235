#include "qxmaterial/exports/DimensionlessNumbers.h"

#include <initializer_list>

namespace {

constexpr double kGravity = 9.8066;  // m/s2, as the host's models use it

// True when a value is 0 or below; a NaN is not, as the host's models expect.
bool anyNotPositive(std::initializer_list<double> values) {
    for (double v : values)
        if (v <= 0) return true;
    return false;
}

}  // namespace

double ReynoldsNumber(double density, double velocity, double length, double viscosity) {
    if (anyNotPositive({viscosity, velocity, density})) return 0;
    return density * velocity * length / viscosity;
}

double PrandtlNumber(double heatCapacity, double viscosity, double thermalConductivity) {
    if (anyNotPositive({thermalConductivity, viscosity, heatCapacity})) return 0;
    return heatCapacity * viscosity / thermalConductivity;
}

double GrashofNumber(double expansionCoefficient, double temperatureDifference, double length,
                     double kinematicViscosity) {
    if (anyNotPositive({kinematicViscosity, expansionCoefficient, length})) return 0;
    return expansionCoefficient * temperatureDifference * kGravity * length * length * length /
           (kinematicViscosity * kinematicViscosity);
}

double ViscosityNumber(double a, double b) {
    return anyNotPositive({a, b}) ? 0 : a / b;
}

double CurvatureNumber(double a, double b) {
    return anyNotPositive({a, b}) ? 0 : a / b;
}
