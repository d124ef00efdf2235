#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/materials/Composition.h"
#include "qxmaterial/materials/Mixture.h"

namespace qxm {

// What the Rackett equation needs of a component: its critical constants in internal units,
// and whether it has them (the critical temperature is not asked for).
struct RackettConstants {
    bool present = false;
    double criticalVolume = 0;
    double criticalPressure = 0;
    double criticalTemperature = 0;
    double compressibility = 0;
};

// A liquid's DIPPR 100 heat capacity or conductivity of one component, copied from its data
// where the data's inline form is plain (ContinuedPolynomial::plain), so that a sum evaluates
// it from the term itself: at a temperature above 0 K that is not the not-set value it gives
// what the component's getter gives, to the last bit.
struct PlainPolynomial {
    bool ready = false;
    std::array<double, 7> coefficients{};
    double offset = 0;

    explicit PlainPolynomial(const ContinuedPolynomial& form)
        : ready(form.plain()), coefficients(form.coefficients()), offset(form.offset()) {}

    double at(double T, double fallback) const {
        const double value = correlation::continuedEquation100(T, coefficients) + offset;
        return std::isfinite(value) ? value : fallback;
    }
};

// What the mixing rules read of one entry of a mixture, gathered when the entries change, so
// that a property call reads it instead of asking the component again: the entry, its
// component and mole fraction, the component's molecular weight, its mass weight in the
// mixture (MW·x / mean molecular weight, 0 for a mean of 0), its Rackett constants, and the
// component data with its load and its liquid polynomials.
struct MixtureTerm {
    const Composition* entry = nullptr;
    PureComponent* component = nullptr;
    double moleFraction = 0;
    double molecularWeight = 0;
    double massWeight = 0;
    RackettConstants rackett;
    const PureComponentData* data = nullptr;
    std::uint64_t revision = 0;
    PlainPolynomial heatCapacity;
    PlainPolynomial conductivity;
    Dippr101Form viscosity;
    Dippr105Form density;

    MixtureTerm(const Composition& of, double meanMolecularWeight);
    // Whether the entry still holds the component handle and mole fraction the term was made
    // of (a host may change an entry through its pointer), all that a mole-weighted sum reads.
    bool isCurrent() const {
        return entry->getComponent() == component && entry->getMoleFraction() == moleFraction;
    }
    // The same, and the component's molecular weight still the one of the mass weight and the
    // constants (its handle may be pointed at other data).
    bool isCurrentInFull() const {
        return isCurrent() && component->getMolecularWeight() == molecularWeight;
    }
    // Whether the entry is current and its handle still holds the data of the same load, so
    // that the copies are still the data's own (the molecular weight changes with a load
    // only). Only for a term with data (one of its copies ready).
    bool copiesAreCurrent() const {
        return isCurrent() && component->data_ == data && data->revision_ == revision;
    }
    // Whether everything the term copied is still what it copied: current in full, and the
    // handle still on the data of the same load (or on none, as it was).
    bool isCurrentWithCopies() const {
        return isCurrentInFull() && component->data_ == data &&
               (!data || data->revision_ == revision);
    }
};

// range narrowed to [p5, p6] of a polynomial's coefficients (a NaN bound empties it).
inline void narrow(CommonRange& range, const PlainPolynomial& form) {
    const double from = form.coefficients[5];
    const double to = form.coefficients[6];
    if (from > range.lower || std::isnan(from)) range.lower = from;
    if (to < range.upper || std::isnan(to)) range.upper = to;
}

// The terms of the entries, in order.
std::vector<MixtureTerm> termsOf(const Array<Composition*>& entries, double meanMolecularWeight);
// Whether every term is current in full.
inline bool areCurrent(const std::vector<MixtureTerm>& terms) {
    for (const MixtureTerm& term : terms)
        if (!term.isCurrentInFull()) return false;
    return true;
}

}  // namespace qxm
