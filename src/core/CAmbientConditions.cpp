/*
 * Holds an ambient temperature and pressure that are set together, without any check or
 * conversion, and read back separately.
 */
#include "qxmaterial/core/CAmbientConditions.h"

QXM_DEFINE_SINGLETON(CAmbientConditions)

void CAmbientConditions::setAmbient(double T, double P) {
    temperature_ = T;
    pressure_ = P;
}

double CAmbientConditions::getTemperature() const {
    return temperature_;
}
double CAmbientConditions::getPressure() const {
    return pressure_;
}

// Copies just the two values, so assigning an object to itself changes nothing.
CAmbientConditions& CAmbientConditions::operator=(const CAmbientConditions& other) {
    temperature_ = other.temperature_;
    pressure_ = other.pressure_;
    return *this;
}
