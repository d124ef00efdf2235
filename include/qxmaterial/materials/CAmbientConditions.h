#pragma once

#include "qxmaterial/export.h"

// The ambient temperature and pressure of the project, set by the host. Every temperature
// or pressure that is missing or not physical is replaced by the current ambient value.
class QXM_API CAmbientConditions {
public:
    static CAmbientConditions* _instance;
    // The singleton, created with 298.0 K and 110325.0 Pa on first use.
    static CAmbientConditions* Instance();
    // Deletes the singleton; the next Instance() starts again from the initial values.
    static void Destroy();

    // Stores both values as given.
    void setAmbient(double T, double P);
    double getTemperature() const;  // K
    double getPressure() const;     // Pa

    CAmbientConditions& operator=(const CAmbientConditions& other);

private:
    CAmbientConditions() = default;
    ~CAmbientConditions() = default;
    CAmbientConditions(const CAmbientConditions&) = delete;

    double temperature_ = 298.0;
    double pressure_ = 110325.0;
};
