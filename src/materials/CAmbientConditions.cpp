#include "qxmaterial/materials/CAmbientConditions.h"

CAmbientConditions* CAmbientConditions::_instance = nullptr;

CAmbientConditions* CAmbientConditions::Instance() {
    if (!_instance) _instance = new CAmbientConditions();
    return _instance;
}

void CAmbientConditions::Destroy() {
    delete _instance;
    _instance = nullptr;
}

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

CAmbientConditions& CAmbientConditions::operator=(const CAmbientConditions& other) {
    temperature_ = other.temperature_;
    pressure_ = other.pressure_;
    return *this;
}
