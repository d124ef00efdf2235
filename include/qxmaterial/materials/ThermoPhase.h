#pragma once

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Mixture.h"
#include "qxmaterial/materials/SizeDistributionElement.h"

// One phase of a material: which phase it is, its mixture and its particle size
// distribution. The phase always holds exactly one mixture; replacing the mixture also gives
// it this phase, except assignment, which copies the other mixture as it is.
class QXM_API ThermoPhase {
public:
    ThermoPhase() : ThermoPhase(LIQUID1) {}
    explicit ThermoPhase(PHASE ph);
    // LIQUID1, with a copy of the mixture put into LIQUID1.
    explicit ThermoPhase(const Mixture& mixture);
    // The same phase; the mixture copied into this phase; the size distribution copied.
    ThermoPhase(const ThermoPhase& other);
    // The other's phase, a copy of its mixture as it is, its size distribution.
    ThermoPhase& operator=(const ThermoPhase& other);
    ~ThermoPhase() = default;

    // Same PHASE; the contents are not compared.
    bool operator==(const ThermoPhase& other) const { return phase_ == other.phase_; }

    PHASE getPhase() const { return phase_; }
    // Sets this phase and its mixture's.
    void setPhase(PHASE ph);
    // The phase's own mixture, through which callers change its content.
    Mixture* getMixture() { return &mixture_; }
    const Mixture* getMixture() const { return &mixture_; }
    // Replaces the mixture by a copy of *mixture in this phase; nothing for null.
    void setMixture(const Mixture* mixture);

    Array<SizeDistributionElement> getSizeDistribution() const { return sizeDistribution_; }
    // Element i (the array's bounds check applies).
    SizeDistributionElement getSizeDistributionElement(int i) const { return sizeDistribution_[i]; }
    void setSizeDistribution(const Array<SizeDistributionElement>& distribution) {
        sizeDistribution_ = distribution;
    }

    // Through the mixture: 1e35 when the component is absent.
    double getActivityCoefficient(const PureComponent& component) const;
    double getHenrysConstant(const PureComponent& component) const;
    void setActivityCoefficient(const PureComponent& component, double value);
    void setHenrysConstant(const PureComponent& component, double value);

private:
    PHASE phase_;
    Mixture mixture_;
    Array<SizeDistributionElement> sizeDistribution_;
};
