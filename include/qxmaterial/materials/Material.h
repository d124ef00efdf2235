#pragma once

#include <array>
#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Composition.h"
#include "qxmaterial/materials/Phase.h"
#include "qxmaterial/materials/SizeDistributionElement.h"
#include "qxmaterial/materials/ThermoPhase.h"
#include "qxmaterial/materials/ThermoState.h"

// A process material: a name, an identifier, a cost, a temperature and pressure, and six
// phases (LIQUID1 ... CELL2), each with its own mixture and size distribution. The material
// keeps the molar fraction of its total amount in each phase, the list of present phases
// (a fraction above 0 or at least one component) and the mean molecular weight.
//
// Components enter through addPureComponentToPhaseInMaterial with amounts in one amount
// unit: set the total the fractions refer to with setMaterialBasis before each addition of
// an absolute amount; after it every fraction refers to a basis of 1.
//
//     Material m;
//     m.setMaterialBasis(0);
//     m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1);    // LIQUID1 1
//     m.setMaterialBasis(1);
//     m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 1);   // LIQUID1 0.5, VAPOR 0.5
//
// Copies have their own phases. Stream and contents materials are numbered by two
// process-wide counters.
class QXM_API Material {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);
    virtual ~Material() = default;

    // Identity and counters.
    const std::wstring& getName() const { return name_; }
    void setName(const std::wstring& name) { name_ = name; }
    int getMaterialID() const { return materialID_; }
    void setMaterialID(int id) { materialID_ = id; }
    // The next number of the stream (contents) counter.
    void setStreamID();
    void setContentsID();
    // Both counters back to 1, or one counter to n.
    static void initializeCounters();
    static void initializeStreamCounter(int n);
    static void initializeContentsCounter(int n);
    double getCost() const { return cost_; }
    void setCost(double cost) { cost_ = cost; }
    double getMaterialBasis() const { return materialBasis_; }
    // Stores b when b >= 0 (and a number); a negative b is ignored.
    void setMaterialBasis(double b);

    // Phases and fractions. A value that is no phase gives null or 0 and changes nothing.
    ThermoPhase* getPhase(PHASE ph);
    const ThermoPhase* getPhase(PHASE ph) const;
    // Takes over the phase of p's kind (mixture and size distribution); a material without
    // a present phase ends with this phase at fraction 1.
    void setPhase(const ThermoPhase& p);
    double getPhaseFraction(PHASE ph) const;
    double getPhaseFraction(const ThermoPhase& p) const;
    // Stores the fraction; no normalisation.
    void setPhaseFraction(PHASE ph, double fraction);
    void countPhasesPresent();
    int getNumberOfPhases();
    // Rescales the phase fractions for an amount added to phase ph on a basis of
    // materialBasis.
    void normalizePhaseFractions(PHASE ph, double amount);
    void setPhaseBasisInPhase(PHASE ph, double b);
    // Adds (or, negative, withdraws) an amount of a component to a phase and rescales the
    // phase fractions; a phase outside the six gets a message and changes nothing.
    void addPureComponentToPhaseInMaterial(PHASE ph, const PureComponent& component, double amount);
    // Sum over the present phases of fraction × molecular weight of the phase's mixture.
    void setMolecularWeight();
    double getMolecularWeight() const { return molecularWeight_; }

    // Conditions: a missing or non-physical temperature (and a missing or negative pressure)
    // becomes the ambient value; a pressure of 0 is kept by setPressure.
    double getTemperature() const { return state_.getTemperature(); }
    double getPressure() const { return state_.getPressure(); }
    void setTemperature(double T);
    void setPressure(double P);
    void setCondition(double T, double P);

    // Components. Per phase: copies of the entries, their identifiers and common names.
    Array<Composition> getCompositionListInPhase(PHASE ph) const;
    Array<long> getIDsOfComponentsInPhase(PHASE ph) const;
    Array<std::wstring> getNamesOfComponentsInPhase(PHASE ph) const;
    // Every distinct component, phase by phase in the order LIQUID1, LIQUID2, SOLID, VAPOR,
    // CELL1, CELL2; first occurrence wins.
    Array<PureComponent> getPureComponentList() const;
    int getNumberOfComponents() const { return getPureComponentList().getSize(); }
    // Over the present phases, weighted by their fractions.
    double getMoleFraction(const PureComponent& component) const;
    // In one phase when it is present, else 0.
    double getMoleFractionInPhase(PHASE ph, const PureComponent& component) const;

    // Measured values set by the host (0: not measured); a not-set value (1e35) leaves the
    // stored one.
    double getMeasuredDensity() const { return measuredDensity_; }
    double getMeasuredViscosity() const { return measuredViscosity_; }
    double getMeasuredHeatCapacity() const { return measuredHeatCapacity_; }
    void setMeasuredDensity(double value);
    void setMeasuredViscosity(double value);
    void setMeasuredHeatCapacity(double value);

    // Particle size distributions.
    Array<SizeDistributionElement> getPhaseSizeDistribution(PHASE ph) const;
    void setPhaseSizeDistribution(PHASE ph, const Array<SizeDistributionElement>& distribution);
    // Divides every mass fraction by their sum; a list whose sum is 0 (or no number) is
    // left as it is.
    static void normalizeSizeDistribution(Array<SizeDistributionElement>& distribution);
    void normalizePhaseSizeDistribution(PHASE ph);
    // VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2.
    void normalizeAllPhaseSizeDistribution();
    // The empty interval (mass fraction 0) between two distributions that do not overlap or
    // touch; empty otherwise.
    static Array<SizeDistributionElement> identifyImplicitSizeDistribution(
        const Array<SizeDistributionElement>& a, const Array<SizeDistributionElement>& b);
    // Merges incoming into the phase's distribution on the grid of their upper limits, each
    // element's mass spread over the grid intervals it covers in proportion to their widths.
    // Not normalised.
    void updatePhaseSizeDistribution(PHASE ph, const Array<SizeDistributionElement>& incoming);

private:
    void copyFrom(const Material& other);
    ThermoPhase& phase(PHASE ph) { return phases_[static_cast<std::size_t>(ph)]; }
    const ThermoPhase& phase(PHASE ph) const { return phases_[static_cast<std::size_t>(ph)]; }
    // The present index of ph, or -1.
    int presentIndex(PHASE ph) const;
    double& phaseFraction(PHASE ph) { return phaseFractions_[static_cast<std::size_t>(ph)]; }

    static int _StreamCounter;
    static int _ContentsCounter;

    std::wstring name_;
    int materialID_ = 0;
    int numberOfPhases_ = 0;
    double cost_ = 0;
    std::array<ThermoPhase, qxm::kPhaseCount> phases_;
    ThermoState state_;
    double molecularWeight_ = 0;
    Array<ThermoPhase*> presentPhases_;  // into phases_, in PHASE order
    std::array<double, qxm::kPhaseCount> presentPhaseFractions_{};
    std::array<double, qxm::kPhaseCount> phaseFractions_{};
    double measuredDensity_ = 0;
    double measuredViscosity_ = 0;
    double measuredHeatCapacity_ = 0;
    double materialBasis_ = 0;
};
