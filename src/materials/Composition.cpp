#include "qxmaterial/materials/Composition.h"

std::unique_ptr<PureComponent> Composition::handleOn(const PureComponent* component) {
    return component ? std::make_unique<PureComponent>(*component)
                     : std::make_unique<PureComponent>();
}

Composition::Composition(const PureComponent& component, double moleFraction)
    : component_(handleOn(&component)), moleFraction_(moleFraction) {}

Composition::Composition(const Composition& other)
    : component_(other.component_ ? handleOn(other.component_.get()) : nullptr),
      moleFraction_(other.moleFraction_),
      massFraction_(other.massFraction_),
      volumeFraction_(other.volumeFraction_),
      activityCoefficient_(other.activityCoefficient_),
      henrysConstant_(other.henrysConstant_) {}

Composition& Composition::operator=(const Composition& other) {
    if (this == &other) return *this;
    component_.reset();
    if (other.component_) component_ = handleOn(other.component_.get());
    moleFraction_ = other.moleFraction_;
    massFraction_ = other.massFraction_;
    volumeFraction_ = other.volumeFraction_;
    activityCoefficient_ = other.activityCoefficient_;
    henrysConstant_ = other.henrysConstant_;
    qxm::ComponentChanges::note();
    return *this;
}

bool Composition::operator==(const Composition& other) const {
    const bool sameComponent = component_ && other.component_
                                   ? (*component_ == *other.component_) == 1
                                   : !component_ && !other.component_;
    return sameComponent && moleFraction_ == other.moleFraction_;
}

void Composition::setComponent(const PureComponent* component) {
    component_.reset();
    component_ = handleOn(component);
    qxm::ComponentChanges::note();
}
