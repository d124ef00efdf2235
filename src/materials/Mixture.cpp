/*
 * Keeps a mixture of pure components as entries it owns, and works out its properties with mole-
 * or mass-weighted sums and a volume rule for density. A change of amount passes through
 * effectiveAmount and normalizeMoleFractions, which rescales the entries, and ends in
 * setMolecularWeight. That refreshes terms_, a gathered copy of what the mixing rules read. A
 * property call uses these copies while they are current, and otherwise gathers terms anew without
 * storing them. The terms point at the entries, so code that deletes an entry must refresh or
 * clear them before a property is read.
 */
#include "qxmaterial/materials/Mixture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "materials/LiquidMixtureDensity.h"
#include "materials/MixtureTerm.h"
#include "qxmaterial/components/ComponentChanges.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

// Fractions and amounts at or below this are nothing.
constexpr double kTolerance = 1e-9;

bool isLiquid(PHASE ph) {
    return ph == LIQUID1 || ph == LIQUID2;
}

// A term whose component value is not a finite number (an unusable temperature, a
// correlation without data) adds nothing.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// Sum over the terms of weight·value(component), a value that is not finite adding nothing;
// current tells whether every term was current. The components are the entries' own, so
// that a term that is not current still names a live component.
template <bool massWeighted, class Value>
double weightedSum(const std::vector<qxm::MixtureTerm>& terms, Value value, bool& current) {
    double total = 0;
    bool allCurrent = true;
    for (const qxm::MixtureTerm& term : terms) {
        // The flag is gathered over the whole loop, so that check and sum share one pass. When it
        // comes out false, the four-argument overload discards this total and sums again.
        allCurrent &= massWeighted ? term.isCurrentInFull() : term.isCurrent();
        const double weight = massWeighted ? term.massWeight : term.moleFraction;
        total += weight * finiteOrZero(value(*term.entry->getComponent()));
    }
    current = allCurrent;
    return total;
}

// Sum over the terms of weight·value(term), value reading the term's own copy of a form
// (which gives a finite value, as the getter does); current tells whether every term was
// current with its copies.
template <bool massWeighted, class TermValue>
double copiedSum(const std::vector<qxm::MixtureTerm>& terms, TermValue value, bool& current) {
    double total = 0;
    bool allCurrent = true;
    for (const qxm::MixtureTerm& term : terms) {
        allCurrent &= term.copiesAreCurrent();
        const double weight = massWeighted ? term.massWeight : term.moleFraction;
        total += weight * value(term);
    }
    current = allCurrent;
    return total;
}

// The same where every term is known to be current with its copies: nothing is checked.
template <bool massWeighted, class TermValue>
double freshSum(const std::vector<qxm::MixtureTerm>& terms, TermValue value) {
    double total = 0;
    for (const qxm::MixtureTerm& term : terms)
        total += (massWeighted ? term.massWeight : term.moleFraction) * value(term);
    return total;
}

// Sum over fresh terms of weight·(p0 + p1 T + p2 T^2 + p3 T^3 + p4 T^4) of each one's plain
// polynomial, T inside every fitted range: where the sum is finite, to the last bit what
// copiedSum gives. Its conversion only adds ±0, which changes no sum that starts at +0 (only
// -0 + -0 is -0), and a finite sum has no term that is not finite, none that a fallback
// would replace.
template <bool massWeighted>
double polynomialSum(const std::vector<qxm::MixtureTerm>& terms,
                     qxm::PlainPolynomial qxm::MixtureTerm::*form, double T) {
    return freshSum<massWeighted>(terms, [form, T](const qxm::MixtureTerm& term) {
        const std::array<double, 7>& p = (term.*form).coefficients;
        return qxm::forms::equation100(T, p[0], p[1], p[2], p[3], p[4]);
    });
}

template <class Ready>
bool everyTerm(const std::vector<qxm::MixtureTerm>& terms, Ready ready) {
    for (const qxm::MixtureTerm& term : terms)
        if (!ready(term)) return false;
    // An empty mixture answers false: the property getters then pass over the copies and reach the
    // ordinary sum, which gives 0.
    return !terms.empty();
}

// The same over the terms as they are now when one was no longer current.
template <bool massWeighted, class Value>
double weightedSum(const std::vector<qxm::MixtureTerm>& terms, const Array<Composition*>& entries,
                   double meanMolecularWeight, Value value) {
    bool current = true;
    const double total = weightedSum<massWeighted>(terms, value, current);
    if (current) return total;
    // The terms gathered here live for this one call; terms_ itself stays as it is until the next
    // refreshTerms.
    return weightedSum<massWeighted>(qxm::termsOf(entries, meanMolecularWeight), value, current);
}

}  // namespace

Mixture::Mixture() = default;

Mixture::Mixture(const Mixture& other) {
    copyEntriesFrom(other);
}

Mixture& Mixture::operator=(const Mixture& other) {
    // Self-assignment must do nothing, since the removal below would delete the very entries that
    // are to be copied.
    if (this != &other) {
        removeAllComponents();
        copyEntriesFrom(other);
    }
    return *this;
}

Mixture::~Mixture() {
    removeAllComponents();
}

// Expects this mixture to hold no entries, as the copies are appended. Each entry is copied on the
// heap, so that both mixtures can delete their own. The other's terms are not taken over because
// they point at its entries; new ones are built last, once the molecular weight their mass weights
// divide by is in place.
void Mixture::copyEntriesFrom(const Mixture& other) {
    for (const Composition* entry : other.compositions_) compositions_.add(new Composition(*entry));
    moleBasis_ = other.moleBasis_;
    molecularWeight_ = other.molecularWeight_;
    phase_ = other.phase_;
    aliveFraction_ = other.aliveFraction_;
    refreshTerms();
}

void Mixture::refreshTerms() {
    // The count is read before the components are: a change counted while the terms are gathered
    // leaves freshAt_ behind, and the next termsAreFresh then compares the terms instead of
    // relying on them.
    const std::uint64_t changes = qxm::ComponentChanges::count();
    terms_ = qxm::termsOf(compositions_, molecularWeight_);
    freshAt_.store(changes, std::memory_order_relaxed);
    // The ranges start afresh and shrink to what all polynomials share: fitted ranges of 200 to
    // 400 and 250 to 500 leave 250 to 400. They are consulted only together with the plain flags
    // set below.
    heatCapacityRange_ = conductivityRange_ = qxm::CommonRange();
    for (const qxm::MixtureTerm& term : terms_) {
        narrow(heatCapacityRange_, term.heatCapacity);
        narrow(conductivityRange_, term.conductivity);
    }
    using qxm::MixtureTerm;
    plainHeatCapacities_ =
        everyTerm(terms_, [](const MixtureTerm& t) { return t.heatCapacity.ready; });
    plainConductivities_ =
        everyTerm(terms_, [](const MixtureTerm& t) { return t.conductivity.ready; });
    copiedViscosities_ =
        everyTerm(terms_, [](const MixtureTerm& t) { return t.viscosity.ready(); });
}

// An equal count settles the question without touching a term. A different one may come from a
// component outside this mixture, so the terms are compared before they are given up.
inline bool Mixture::termsAreFresh() const {
    const std::uint64_t changes = qxm::ComponentChanges::count();
    return freshAt_.load(std::memory_order_relaxed) == changes || termsFoundFresh(changes);
}

bool Mixture::termsFoundFresh(std::uint64_t changes) const {
    for (const qxm::MixtureTerm& term : terms_)
        if (!term.isCurrentWithCopies()) return false;
    // Stores the count the caller read before the comparison, not a newer one, so that a change
    // counted meanwhile still leads to another check. Without the store, each later call would
    // compare the terms again.
    freshAt_.store(changes, std::memory_order_relaxed);
    return true;
}

// The result refers either to terms_ or to the caller's gathered, so gathered has to live as long
// as the result is used. The new terms still divide by the stored mean molecular weight, which is
// not recalculated here.
const std::vector<qxm::MixtureTerm>& Mixture::currentTerms(
    std::vector<qxm::MixtureTerm>& gathered) const {
    if (qxm::areCurrent(terms_)) return terms_;
    gathered = qxm::termsOf(compositions_, molecularWeight_);
    return gathered;
}

void Mixture::destroyEntry(int index) {
    delete compositions_[index];
    compositions_.removeAt(index);
}

// Turns a requested amount into one that can be applied. Zero, a value that is not finite or not
// set, and a withdrawal of a component the mixture lacks all become 0. A withdrawal is limited to
// what is held: at a fraction of 0.25 on a basis of 2 that is 0.5, so -0.8 becomes -0.5.
double Mixture::effectiveAmount(const PureComponent& component, double amount) const {
    if (amount == 0 || !std::isfinite(amount) || qxm::isNotSet(amount)) return 0;
    if (amount > 0) return amount;
    const int index = findComponentIndex(component);
    if (index < 0) return 0;
    const double held = compositions_[index]->getMoleFraction() * moleBasis_;
    return -amount > held ? -held : amount;
}

void Mixture::addComponent(const PureComponent& component, double amount) {
    amount = effectiveAmount(component, amount);
    if (amount == 0) return;
    // With 0.4 of A and 0.6 of B on a basis of 1, adding 1 of C scales them to 0.2 and 0.3 and
    // returns 0.5, which becomes C's fraction. Withdrawing 0.2 of A instead scales them to 0.5 and
    // 0.75 and returns -0.25, which brings A to 0.25.
    const double added = normalizeMoleFractions(amount);
    const int index = findComponentIndex(component);
    if (index >= 0 && added == -2) {
        // The total vanished with several entries: the component goes, the others keep
        // their fractions on a basis of 1.
        removeComponent(component);
        moleBasis_ = 0;
        for (const Composition* entry : compositions_) moleBasis_ += entry->getMoleFraction();
        // With an amount of 0 the total equals the basis, so the scaling factor is 1: the call
        // sets the basis to 1 and refreshes the terms.
        normalizeMoleFractions(0);
    } else if (index >= 0) {
        Composition* entry = compositions_[index];
        // For a lone entry whose total vanished, the fraction was set to 1 and -1 returned; the
        // two add up to 0, and the entry is removed here.
        const double fraction = entry->getMoleFraction() + added;
        if (fraction <= kTolerance)
            destroyEntry(index);
        else
            entry->setMoleFraction(fraction);
    } else if (added > kTolerance) {
        // A new entry at 1e-9 or below would break the invariant (and -1 or -2 are no
        // fractions): it is not added.
        compositions_.add(new Composition(component, added));
    }
    setMolecularWeight();
}

// Scales the entries to the new total and returns the share the changed component still has to
// gain or lose. Until the caller applies it, the fractions need not add up to 1. In an empty
// mixture the first component gets 1 whatever its amount, provided that exceeds 1e-9, and the
// basis stays untouched.
double Mixture::normalizeMoleFractions(double amount) {
    if (compositions_.getSize() == 0) return amount > kTolerance ? 1 : 0;
    const double total = moleBasis_ + amount;
    if (total > kTolerance) {
        double sum = 0;
        for (Composition* entry : compositions_) {
            entry->setMoleFraction(entry->getMoleFraction() * moleBasis_ / total);
            sum += entry->getMoleFraction();
        }
        moleBasis_ = 1;
        refreshTerms();
        return 1 - sum;
    }
    if (compositions_.getSize() > 1) return -2;
    compositions_[0]->setMoleFraction(1);
    refreshTerms();
    return -1;
}

// The remaining fractions and the mean molecular weight are not adjusted; addComponent does that
// itself afterwards. The returned array holds the mixture's own entries, which the mixture still
// deletes, so a caller must not.
Array<Composition*> Mixture::removeComponent(const PureComponent& component) {
    const int index = findComponentIndex(component);
    if (index >= 0) destroyEntry(index);
    refreshTerms();
    return compositions_;
}

void Mixture::removeAllComponents() {
    // The terms go before the entries they point at, and the flags with them, so that no getter
    // chooses the copies of a mixture without terms.
    terms_.clear();
    plainHeatCapacities_ = plainConductivities_ = copiedViscosities_ = false;
    for (Composition* entry : compositions_) delete entry;
    compositions_.removeAll();
}

int Mixture::findComponentIndex(const PureComponent& component) const {
    for (int i = 0; i < compositions_.getSize(); ++i)
        if (*compositions_[i]->getComponent() == component) return i;
    return -1;
}

PureComponent* Mixture::getComponent(int j) const {
    if (j >= 0 && j < compositions_.getSize()) return compositions_[j]->getComponent();
    // A programming error of the caller; the host is told and goes on.
    qxm::showMessage(L"Element is out of bounds: j = " + std::to_wstring(j) +
                     L"NumPureComponent = " + std::to_wstring(compositions_.getSize()));
    return nullptr;
}

void Mixture::setMolecularWeight() {
    molecularWeight_ = 0;
    for (const Composition* entry : compositions_)
        molecularWeight_ += entry->getMoleFraction() * entry->getComponent()->getMolecularWeight();
    // The mass weights divide by the mean just calculated, so the terms are gathered after it.
    // Half each of components of 18 and 46 gives a mean of 32.
    refreshTerms();
}

// The basis is the amount the present entries stand for when the next one is added: on a basis of
// 3, adding 1 of a new component scales them by 0.75 and gives it 0.25. Zero, negative and
// non-finite values fall back to 1.
void Mixture::setMoleBasis(double b) {
    moleBasis_ = b > 0 && std::isfinite(b) ? b : 1;
}

Array<Composition> Mixture::getCompositionList() const {
    Array<Composition> copies;
    for (const Composition* entry : compositions_) copies.add(*entry);
    return copies;
}

double Mixture::getMoleFraction(const PureComponent& component) const {
    const int index = findComponentIndex(component);
    return index < 0 ? 0 : compositions_[index]->getMoleFraction();
}

double Mixture::getMoleFraction(int i) const {
    return i >= 0 && i < compositions_.getSize() ? compositions_[i]->getMoleFraction() : 0;
}

// The index is not checked here, so callers must pass a valid one. At a mean of 32, a component of
// weight 18 and fraction 0.5 has 9 / 32 = 0.28125 of the mass.
double Mixture::massWeight(int i) const {
    if (molecularWeight_ == 0) return 0;
    const Composition* entry = compositions_[i];
    return entry->getComponent()->getMolecularWeight() * entry->getMoleFraction() /
           molecularWeight_;
}

double Mixture::getMassFraction(const PureComponent& component) const {
    const int index = findComponentIndex(component);
    return index < 0 ? 0 : massWeight(index);
}

double Mixture::getMassFraction(int i) const {
    return i >= 0 && i < compositions_.getSize() ? massWeight(i) : 0;
}

double Mixture::getVolumeFraction(int i, double T, double P) const {
    if (i < 0 || i >= compositions_.getSize()) return 0;
    const double own = compositions_[i]->getComponent()->getDensity(T, phase_, P);
    // Written as a negation so that a NaN density ends here as well as zero and negative ones.
    if (!(own > 0)) return 0;
    return finiteOrZero(compositions_[i]->getMoleFraction() * getDensity(T, P) / own);
}

template <class Value>
double Mixture::sum(Weighting weighting, Value value) const {
    if (weighting == Weighting::Mole)
        return weightedSum<false>(terms_, compositions_, molecularWeight_, value);
    return weightedSum<true>(terms_, compositions_, molecularWeight_, value);
}

double Mixture::getDensity(double T, double P) const {
    if (isLiquid(phase_) && termsAreFresh()) return qxm::liquidMixtureDensity(terms_, T, P, true);
    std::vector<qxm::MixtureTerm> gathered;
    const std::vector<qxm::MixtureTerm>& terms = currentTerms(gathered);
    if (isLiquid(phase_)) return qxm::liquidMixtureDensity(terms, T, P);
    // Outside the liquids the volumes per mole add up: equal fractions at densities 1 and 3 take
    // 0.5 + 0.1667 = 0.6667, a density of 1.5. A term without a positive density adds no volume.
    double volume = 0;
    for (const qxm::MixtureTerm& term : terms) {
        const double density = term.component->getDensity(T, phase_, P);
        if (density > 0) volume += finiteOrZero(term.moleFraction / density);
    }
    return volume > 0 ? 1 / volume : 0;
}

template <class TermValue, class Value>
double Mixture::copiedOrSum(Weighting weighting, bool fromCopies, TermValue termValue,
                            Value value) const {
    // The copies are checked while they are summed. If one is out of date the total is dropped,
    // and the components' own getters are asked instead.
    if (fromCopies) {
        bool current = true;
        const double total = weighting == Weighting::Mole
                                 ? copiedSum<false>(terms_, termValue, current)
                                 : copiedSum<true>(terms_, termValue, current);
        if (current) return total;
    }
    return sum(weighting, value);
}

// One component's data is shared by every phase and material holding it: each is evaluated
// in this mixture's phase (see PureComponent's getters in a phase). A liquid's forms are read
// from the terms' copies where every term has one.
double Mixture::getHeatCapacity(double T) const {
    using qxm::correlation::kDefaultHeatCapacity;
    const PHASE ph = phase_;
    const bool isTemperature = T > 0 && T != qxm::kNotSet;
    const bool plain = plainHeatCapacities_ && isLiquid(ph) && isTemperature;
    // The quickest way needs T inside every term's fitted range and fresh terms. With a common
    // range of 250 to 400, a T of 450 goes on to copiedOrSum, where each copy handles its own
    // range. A total that is not finite goes there too, so that the default can replace the
    // failing term.
    if (plain && heatCapacityRange_.holds(T) && termsAreFresh()) {
        const double total = polynomialSum<false>(terms_, &qxm::MixtureTerm::heatCapacity, T);
        if (std::isfinite(total)) return total;
    }
    return copiedOrSum(
        Weighting::Mole, plain,
        [T](const qxm::MixtureTerm& t) { return t.heatCapacity.at(T, kDefaultHeatCapacity); },
        [T, ph](const PureComponent& c) { return c.getHeatCapacity(T, ph); });
}

double Mixture::getViscosity(double T) const {
    using qxm::correlation::kDefaultViscosity;
    const PHASE ph = phase_;
    const auto fromCopy = [T](const qxm::MixtureTerm& t) {
        return t.viscosity(T, kDefaultViscosity);
    };
    const bool fromCopies = copiedViscosities_ && isLiquid(ph);
    // Once the terms are known to be fresh they need no check of their own, so the sum skips it.
    // Unlike the heat capacity, T is not examined beforehand: it goes to the form as it is.
    if (fromCopies && termsAreFresh()) return freshSum<true>(terms_, fromCopy);
    return copiedOrSum(Weighting::Mass, fromCopies, fromCopy,
                       [T, ph](const PureComponent& c) { return c.getViscosity(T, ph); });
}

double Mixture::getThermalConductivity(double T) const {
    using qxm::correlation::kDefaultThermalConductivity;
    const PHASE ph = phase_;
    const bool isTemperature = T > 0 && T != qxm::kNotSet;
    const bool plain = plainConductivities_ && isLiquid(ph) && isTemperature;
    if (plain && conductivityRange_.holds(T) && termsAreFresh()) {
        const double total = polynomialSum<true>(terms_, &qxm::MixtureTerm::conductivity, T);
        if (std::isfinite(total)) return total;
    }
    return copiedOrSum(
        Weighting::Mass, plain,
        [T](const qxm::MixtureTerm& t) {
            return t.conductivity.at(T, kDefaultThermalConductivity);
        },
        [T, ph](const PureComponent& c) { return c.getThermalConductivity(T, ph); });
}

double Mixture::getHeatOfVaporization(double T) const {
    return sum(Weighting::Mole, [T](const PureComponent& c) { return c.getHeatOfVaporization(T); });
}

double Mixture::getBOD() const {
    return sum(Weighting::Mass, [](const PureComponent& c) { return c.getBOD(); });
}
double Mixture::getCOD() const {
    return sum(Weighting::Mass, [](const PureComponent& c) { return c.getCOD(); });
}
double Mixture::getTOC() const {
    return sum(Weighting::Mass, [](const PureComponent& c) { return c.getTOC(); });
}
double Mixture::getThOD() const {
    return sum(Weighting::Mass, [](const PureComponent& c) { return c.getThOD(); });
}
double Mixture::getNitrogen() const {
    return sum(Weighting::Mass, [](const PureComponent& c) { return c.getNitrogen(); });
}
double Mixture::getBTUContent() const {
    return sum(Weighting::Mole, [](const PureComponent& c) { return c.getBTUContent(); });
}

double Mixture::getComponentDensity(const PureComponent& component, double T, double P) const {
    const double mixture = getDensity(T, P);
    const int index = findComponentIndex(component);
    // A component that is not held gets the mixture's whole value, not 0; getComponentHeatCapacity
    // does the same.
    if (mixture == 0 || index < 0) return mixture;
    return compositions_[index]->getMoleFraction() / mixture;
}

double Mixture::getComponentHeatCapacity(const PureComponent& component, double T) const {
    const double mixture = getHeatCapacity(T);
    const int index = findComponentIndex(component);
    if (mixture == 0 || index < 0) return mixture;
    return compositions_[index]->getMoleFraction() * mixture;
}

// Matches by identifier, while findComponentIndex uses the components' own equality, so the two
// need not agree on an entry. The first match wins.
Composition* Mixture::entryWithID(long componentID) const {
    for (Composition* entry : compositions_)
        if (entry->getComponent()->getComponentID() == componentID) return entry;
    return nullptr;
}

double Mixture::getActivityCoefficient(const PureComponent& component) const {
    const Composition* entry = entryWithID(component.getComponentID());
    // A component that is not held yields the not-set value, which callers must test for before
    // calculating; the setters below ignore such a component.
    return entry ? entry->getActivityCoefficient() : qxm::kNotSet;
}

double Mixture::getHenrysConstant(const PureComponent& component) const {
    const Composition* entry = entryWithID(component.getComponentID());
    return entry ? entry->getHenrysConstant() : qxm::kNotSet;
}

void Mixture::setActivityCoefficient(const PureComponent& component, double value) {
    if (Composition* entry = entryWithID(component.getComponentID()))
        entry->setActivityCoefficient(value);
}

void Mixture::setHenrysConstant(const PureComponent& component, double value) {
    if (Composition* entry = entryWithID(component.getComponentID()))
        entry->setHenrysConstant(value);
}
