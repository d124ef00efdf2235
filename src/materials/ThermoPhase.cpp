#include "qxmaterial/materials/ThermoPhase.h"

ThermoPhase::ThermoPhase(PHASE ph) : phase_(ph) {
    mixture_.setPhase(ph);
}

ThermoPhase::ThermoPhase(const Mixture& mixture) : phase_(LIQUID1), mixture_(mixture) {
    mixture_.setPhase(LIQUID1);
}

ThermoPhase::ThermoPhase(const ThermoPhase& other)
    : phase_(other.phase_), mixture_(other.mixture_), sizeDistribution_(other.sizeDistribution_) {
    mixture_.setPhase(phase_);
}

ThermoPhase& ThermoPhase::operator=(const ThermoPhase& other) {
    if (this != &other) {
        phase_ = other.phase_;
        mixture_ = other.mixture_;
        sizeDistribution_ = other.sizeDistribution_;
    }
    return *this;
}

void ThermoPhase::setPhase(PHASE ph) {
    phase_ = ph;
    mixture_.setPhase(ph);
}

void ThermoPhase::setMixture(const Mixture* mixture) {
    if (!mixture) return;
    mixture_ = *mixture;
    mixture_.setPhase(phase_);
}

double ThermoPhase::getActivityCoefficient(const PureComponent& component) const {
    return mixture_.getActivityCoefficient(component);
}
double ThermoPhase::getHenrysConstant(const PureComponent& component) const {
    return mixture_.getHenrysConstant(component);
}
void ThermoPhase::setActivityCoefficient(const PureComponent& component, double value) {
    mixture_.setActivityCoefficient(component, value);
}
void ThermoPhase::setHenrysConstant(const PureComponent& component, double value) {
    mixture_.setHenrysConstant(component, value);
}
