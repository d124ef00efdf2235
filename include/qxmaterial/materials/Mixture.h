#pragma once

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Composition.h"
#include "qxmaterial/core/Phase.h"

// The content of one phase: its component entries with their mole fractions, the amount
// (moleBasis, in the caller's amount unit) the fractions refer to, the phase whose
// correlations the mixing rules use, and the mean molecular weight.
//
// The mixture owns its entries. A component occurs at most once (the same component data),
// an entry whose mole fraction falls to 1e-9 or below is removed, and the fractions of a
// non-empty mixture sum to 1 after every addition. T is in K, P in Pa, every value in the
// internal units.
class QXM_API Mixture {
public:
    Mixture() = default;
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

    // Mixing rules. A liquid's density is CalculateLiquidMixtureDensity; other phases
    // invert the mole-weighted sum of the component molar volumes (components without a
    // positive density skipped). Heat capacity (mole-weighted), viscosity and thermal
    // conductivity (mass-weighted) put every component into the mixture's phase for the sum
    // and restore its own phase afterwards. A component value that is not a finite number
    // contributes nothing.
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

    enum class Weighting { Mole, Mass };
    double weight(Weighting weighting, int i) const;
    // Sum over the entries of weight·value(component).
    template <class Value>
    double sum(Weighting weighting, Value value) const;
    // The same with every component in this mixture's phase for the duration of the sum.
    template <class Value>
    double sumInMixturePhase(Weighting weighting, Value value) const;

    Array<Composition*> compositions_;  // owned entries
    double moleBasis_ = 0;
    double molecularWeight_ = 0;
    PHASE phase_ = LIQUID1;
    double aliveFraction_ = 1.0;
};
