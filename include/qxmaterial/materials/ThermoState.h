#pragma once

#include "qxmaterial/export.h"

// The temperature (K) and pressure (Pa) of a material. A value that is missing (1e35) or
// not physical is replaced by the ambient value current at that moment (CAmbientConditions);
// states made earlier keep their values when the ambient values change.
class QXM_API ThermoState {
public:
    // The ambient temperature and pressure.
    ThermoState();

    // Each value when it is positive, finite and set, else the ambient value.
    void initialize(double T, double P);
    // The temperature by the same rule.
    void setTemperature(double T);
    // Stores P, 0 and negative values included; only a value that is no number at all (NaN,
    // infinite) becomes the ambient pressure.
    void setPressure(double P);
    double getTemperature() const { return temperature_; }
    double getPressure() const { return pressure_; }

    // 298.15 K and 101000.0 Pa.
    void test();

private:
    double temperature_;
    double pressure_;
};
