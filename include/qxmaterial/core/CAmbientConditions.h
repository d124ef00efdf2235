#pragma once

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/export.h"

// The ambient temperature and pressure of the project, set by the host. Every temperature
// or pressure that is missing or not physical is replaced by the current ambient value.
// The singleton starts at 298.0 K and 110325.0 Pa; after Destroy the next Instance()
// starts again from those values.
class QXM_API CAmbientConditions {
    QXM_SINGLETON(CAmbientConditions)

public:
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
