#include "qxmaterial/materials/ThermoState.h"

#include <cmath>

#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

bool isPhysical(double value) {
    return value > 0 && !qxm::isNotSet(value) && std::isfinite(value);
}

}  // namespace

ThermoState::ThermoState()
    : temperature_(CAmbientConditions::Instance()->getTemperature()),
      pressure_(CAmbientConditions::Instance()->getPressure()) {}

void ThermoState::initialize(double T, double P) {
    setTemperature(T);
    pressure_ = isPhysical(P) ? P : CAmbientConditions::Instance()->getPressure();
}

void ThermoState::setTemperature(double T) {
    temperature_ = isPhysical(T) ? T : CAmbientConditions::Instance()->getTemperature();
}

void ThermoState::setPressure(double P) {
    pressure_ = std::isfinite(P) ? P : CAmbientConditions::Instance()->getPressure();
}

void ThermoState::test() {
    temperature_ = 298.15;
    pressure_ = 101000.0;
}
