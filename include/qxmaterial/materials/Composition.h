#pragma once

#include <memory>

#include "qxmaterial/components/ComponentChanges.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/export.h"

// One component entry of a mixture: the entry's own handle on the component, so that the
// component's shared data stays counted while the entry lives, and the component's
// fractions and coefficients in the mixture. The mass and volume fractions are stored
// values carried by copies only; a mixture computes mass fractions on demand. A change of
// the handle or the mole fraction is noted in ComponentChanges (a mixture's copies of them).
class QXM_API Composition {
public:
    Composition() = default;
    Composition(const PureComponent& component, double moleFraction);
    // A new handle on the same component data, and the five values.
    Composition(const Composition& other);
    Composition& operator=(const Composition& other);
    ~Composition() = default;

    // Same component data and bit-equal mole fractions.
    bool operator==(const Composition& other) const;

    // The entry's handle; null only for a default-constructed entry.
    PureComponent* getComponent() const { return component_.get(); }
    // Releases the old handle and takes a new one on the same data as the argument (a
    // handle without data for null).
    void setComponent(const PureComponent* component);

    double getMoleFraction() const { return moleFraction_; }
    void setMoleFraction(double value) {
        moleFraction_ = value;
        qxm::ComponentChanges::note();
    }
    double getMassFraction() const { return massFraction_; }
    void setMassFraction(double value) { massFraction_ = value; }
    double getVolumeFraction() const { return volumeFraction_; }
    void setVolumeFraction(double value) { volumeFraction_ = value; }
    double getActivityCoefficient() const { return activityCoefficient_; }
    void setActivityCoefficient(double value) { activityCoefficient_ = value; }
    double getHenrysConstant() const { return henrysConstant_; }
    void setHenrysConstant(double value) { henrysConstant_ = value; }

    void test() const {}

private:
    static std::unique_ptr<PureComponent> handleOn(const PureComponent* component);

    std::unique_ptr<PureComponent> component_;
    double moleFraction_ = 0;
    double massFraction_ = 0;
    double volumeFraction_ = 0;
    double activityCoefficient_ = 1.0;
    double henrysConstant_ = 1.0;
};
