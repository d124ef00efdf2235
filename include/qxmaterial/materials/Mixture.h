#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Composition.h"

namespace qxm {
struct MixtureTerm;

// The temperatures (K) inside the fitted range of every term's liquid polynomial, bounds
// included; none where a bound is not a number.
struct CommonRange {
    double lower = -HUGE_VAL;
    double upper = HUGE_VAL;

    bool holds(double T) const { return T >= lower && T <= upper; }
};
}  // namespace qxm

// The content of one phase: its component entries with their mole fractions, the amount
// (moleBasis, in the caller's amount unit) the fractions refer to, the phase whose
// correlations the mixing rules use, and the mean molecular weight.
//
// The mixture owns its entries. A component occurs at most once (the same component data),
// an entry whose mole fraction falls to 1e-9 or below is removed, and the fractions of a
// non-empty mixture sum to 1 after every addition. T is in K, P in Pa, every value in the
// internal units.
//
// What the mixing rules read of each entry (its mole fraction, mass weight, molecular weight
// and the constants of the Rackett equation) is gathered whenever the entries change through
// the mixture, so that a property call is a straight loop over it; an entry changed through
// its pointer (getCompositions, removeComponent) is seen by the next call as well. A call
// compares what it gathered with the entries only after a change anywhere
// (qxm::ComponentChanges).
class QXM_API Mixture {
public:
    Mixture();
    Mixture(const Mixture& other);
    Mixture& operator=(const Mixture& other);
    ~Mixture();

    // Adds (amount > 0) or withdraws (amount < 0) an amount of a component in the unit of
    // moleBasis: a present component's fraction becomes (x·B + amount)/(B + amount), every
    // other (x·B)/(B + amount). A withdrawal is limited to what is held. The first component
    // of an empty mixture takes fraction 1 and leaves the basis as it is, so callers set the
    // basis with setMoleBasis before each addition.
    void addComponent(const PureComponent& component, double amount);
    // The amount addComponent applies: 0 for 0, NaN, an infinite or not-set (1e35) amount
    // and for a withdrawal of an absent component; a withdrawal limited to what is held.
    double effectiveAmount(const PureComponent& component, double amount) const;
    // Destroys the component's entry and returns the remaining entries (this mixture's own).
    Array<Composition*> removeComponent(const PureComponent& component);
    void removeAllComponents();
    // Index of the entry on the same component data, else -1.
    int findComponentIndex(const PureComponent& component) const;
    // The handle of entry j; for j out of range, a message and null.
    PureComponent* getComponent(int j) const;

    int getNumPureComponent() const { return compositions_.getSize(); }
    PHASE getPhase() const { return phase_; }
    void setPhase(PHASE ph) { phase_ = ph; }
    double getMolecularWeight() const { return molecularWeight_; }
    // Recomputes the mean molecular weight, sum of x·MW.
    void setMolecularWeight();
    double getMoleBasis() const { return moleBasis_; }
    // Stores b; 0 (and a negative or non-finite b, which no amount can be) becomes 1.
    void setMoleBasis(double b);
    // Rescales the fractions to the basis plus an added amount and returns the fraction the
    // amount takes in the new total; -1 or -2 when the total vanishes (one or several
    // entries).
    double normalizeMoleFractions(double amount);

    // Copies of the entries, in order.
    Array<Composition> getCompositionList() const;
    // The entries themselves, in order.
    const Array<Composition*>& getCompositions() const { return compositions_; }

    // 0 for an absent component or an index out of range.
    double getMoleFraction(const PureComponent& component) const;
    double getMoleFraction(int i) const;
    // MW·x / molecular weight; 0 when absent or when the molecular weight is 0.
    double getMassFraction(const PureComponent& component) const;
    double getMassFraction(int i) const;
    // x·density of the mixture / density of the component in the mixture's phase; 0 out of
    // range or when the component's density is not positive.
    double getVolumeFraction(int i, double T, double P) const;

    // Mixing rules, summed in entry order. A liquid's density is
    // CalculateLiquidMixtureDensity; other phases invert the mole-weighted sum of the
    // component molar volumes (components without a positive density skipped). Heat capacity
    // (mole-weighted), viscosity and thermal conductivity (mass-weighted) evaluate every
    // component in the mixture's phase, through getters that take the phase and leave the
    // component's own as it is. A component value that is not a finite number
    // contributes nothing. No call allocates, unless an entry was changed through its pointer.
    double getDensity(double T, double P) const;
    double getHeatCapacity(double T) const;
    double getViscosity(double T) const;
    double getThermalConductivity(double T) const;
    double getHeatOfVaporization(double T) const;
    // Mass-weighted environmental sums; the heating value is mole-weighted.
    double getBOD() const;
    double getCOD() const;
    double getTOC() const;
    double getThOD() const;
    double getNitrogen() const;
    double getBTUContent() const;

    // A component's share: x / mixture density and x · mixture heat capacity; the mixture
    // value itself when the component is absent or the mixture value is 0.
    double getComponentDensity(const PureComponent& component, double T, double P) const;
    double getComponentHeatCapacity(const PureComponent& component, double T) const;

    // By component identifier; 1e35 when absent; setters change the first such entry.
    double getActivityCoefficient(const PureComponent& component) const;
    double getHenrysConstant(const PureComponent& component) const;
    void setActivityCoefficient(const PureComponent& component, double value);
    void setHenrysConstant(const PureComponent& component, double value);

    // The fraction of living cells; 1.0, set by nothing in the library and kept by copies.
    double getAliveFraction(double /*T*/) const { return aliveFraction_; }

private:
    void copyEntriesFrom(const Mixture& other);
    void destroyEntry(int index);
    Composition* entryWithID(long componentID) const;
    double massWeight(int i) const;
    // Gathers the terms of the entries anew; after every change of the entries through the
    // mixture.
    void refreshTerms();
    // The terms, or, when an entry was changed through its pointer since, the entries' terms
    // gathered into gathered.
    const std::vector<qxm::MixtureTerm>& currentTerms(
        std::vector<qxm::MixtureTerm>& gathered) const;
    // Whether every term is still what it copied (MixtureTerm::isCurrentWithCopies): at once
    // while nothing has changed since they were last found so, else by comparing them.
    bool termsAreFresh() const;
    // The comparison, after changes: the count of them noted where every term is current.
    [[gnu::noinline]] bool termsFoundFresh(std::uint64_t changes) const;

    enum class Weighting { Mole, Mass };
    // Sum over the entries of weight·value(component).
    template <class Value>
    double sum(Weighting weighting, Value value) const;
    // The sum of termValue(term), which reads the term's own copy of a form, where fromCopies
    // and every term is current with its copies; else the sum of value(component).
    template <class TermValue, class Value>
    double copiedOrSum(Weighting weighting, bool fromCopies, TermValue termValue,
                       Value value) const;

    Array<Composition*> compositions_;     // owned entries
    std::vector<qxm::MixtureTerm> terms_;  // one per entry, in order
    // Whether every term has a plain copy of its liquid heat capacity, of its conductivity,
    // and a copy of its liquid viscosity.
    bool plainHeatCapacities_ = false;
    bool plainConductivities_ = false;
    bool copiedViscosities_ = false;
    // Where every term's liquid heat capacity and conductivity is inside its fitted range.
    qxm::CommonRange heatCapacityRange_;
    qxm::CommonRange conductivityRange_;
    // The count of qxm::ComponentChanges at which the terms were last found fresh.
    mutable std::atomic<std::uint64_t> freshAt_{~std::uint64_t{0}};
    double moleBasis_ = 0;
    double molecularWeight_ = 0;
    PHASE phase_ = LIQUID1;
    double aliveFraction_ = 1.0;
};
