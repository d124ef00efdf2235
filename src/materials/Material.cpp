/*
 * Keeps a material as a set of phases, each with its own mixture and its share of the whole. The
 * shares live twice: one array indexed by phase, and a compact one that runs parallel to the list
 * of present phases. Counting the phases refills the compact array from the first, and the
 * molecular weight and the overall mole fractions read only the compact one. Code that changes a
 * share or fills a phase must therefore recount before it uses those results. Loading, database
 * output and reports are handed to helper objects built for the one call.
 */
#include "qxmaterial/materials/Material.h"

#include <cmath>
#include <string>

#include "materials/MaterialLoader.h"
#include "materials/MaterialReport.h"
#include "materials/MaterialResultsWriter.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

// The order in which a material lists its components.
constexpr PHASE kComponentListOrder[] = {LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2};

// Fractions at or below these are nothing.
constexpr double kTotalTolerance = 1e-9;
constexpr double kFractionTolerance = 1e-10;

// A not-set value (or one that is no number) keeps the measured value there is.
void storeMeasured(double& measured, double value) {
    // Infinities are refused along with NaN, so once a measured value is stored these setters can
    // replace it but not clear it.
    if (std::isfinite(value) && !qxm::isNotSet(value)) measured = value;
}

}  // namespace

// The next numbers to hand out, shared by all materials. Streams and contents count separately, so
// a stream and a contents can carry the same number.
int Material::_StreamCounter = 1;
int Material::_ContentsCounter = 1;

// Each phase is told its own PHASE, equal to its index, because countPhasesPresent looks up the
// fraction through p.getPhase().
Material::Material() {
    for (int i = 0; i < qxm::kPhaseCount; ++i)
        phase(static_cast<PHASE>(i)).setPhase(static_cast<PHASE>(i));
}

// Delegates to the default constructor first, so that the phases carry their PHASE before anything
// is copied.
Material::Material(const Material& other) : Material() {
    copyFrom(other);
}

Material& Material::operator=(const Material& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void Material::copyFrom(const Material& other) {
    name_ = other.name_;
    // Goes through the setter, not a plain assignment, so that Materials hears of the new
    // identifier.
    setMaterialID(other.materialID_);
    cost_ = other.cost_;
    // A copy of each phase keeps its mixture in that phase.
    for (std::size_t i = 0; i < phases_.size(); ++i) phases_[i] = ThermoPhase(other.phases_[i]);
    state_ = other.state_;
    phaseFractions_ = other.phaseFractions_;
    molecularWeight_ = other.molecularWeight_;
    materialBasis_ = other.materialBasis_;
    measuredDensity_ = other.measuredDensity_;
    measuredViscosity_ = other.measuredViscosity_;
    measuredHeatCapacity_ = other.measuredHeatCapacity_;
    presentPhaseFractions_ = other.presentPhaseFractions_;
    // The present phases are this material's own.
    numberOfPhases_ = 0;
    // The present list holds pointers into phases_, so copying the other's list would point into
    // the other material. It is rebuilt here, and the molecular weight is then summed from the
    // rebuilt list.
    countPhasesPresent();
    setMolecularWeight();
}

// The identifier is stored before Materials is told, so that it finds the new one on the material.
void Material::setMaterialID(int id) {
    materialID_ = id;
    Materials::identifierChanged(this);
}
void Material::setStreamID() {
    setMaterialID(_StreamCounter++);
}
void Material::setContentsID() {
    setMaterialID(_ContentsCounter++);
}
// Numbering starts again at 1 for both kinds; materials numbered earlier keep their identifiers,
// so numbers can repeat.
void Material::initializeCounters() {
    _StreamCounter = 1;
    _ContentsCounter = 1;
}
void Material::initializeStreamCounter(int n) {
    _StreamCounter = n;
}
void Material::initializeContentsCounter(int n) {
    _ContentsCounter = n;
}

// A negative or non-finite basis is ignored and the old one stays. Zero is accepted:
// MaterialActivityRequests sets it before it adds shares.
void Material::setMaterialBasis(double b) {
    if (b >= 0 && std::isfinite(b)) materialBasis_ = b;
}

ThermoPhase* Material::getPhase(PHASE ph) {
    return qxm::isPhase(ph) ? &phase(ph) : nullptr;
}
const ThermoPhase* Material::getPhase(PHASE ph) const {
    return qxm::isPhase(ph) ? &phase(ph) : nullptr;
}

double Material::getPhaseFraction(PHASE ph) const {
    return qxm::isPhase(ph) ? phaseFractions_[static_cast<std::size_t>(ph)] : 0;
}
double Material::getPhaseFraction(const ThermoPhase& p) const {
    return getPhaseFraction(p.getPhase());
}
// Changes only the array indexed by phase. Call countPhasesPresent and then setMolecularWeight
// afterwards, or the present fractions and the molecular weight still reflect the old value.
void Material::setPhaseFraction(PHASE ph, double fraction) {
    if (qxm::isPhase(ph)) phaseFraction(ph) = fraction;
}

// A phase is present when it has a positive fraction or holds a component, so a phase just filled
// counts even while its fraction is 0. Slot i of presentPhaseFractions_ belongs to
// presentPhases_[i]; slots past the count keep old values and must not be read.
void Material::countPhasesPresent() {
    presentPhases_.removeAll();
    for (ThermoPhase& p : phases_) {
        const double fraction = phaseFraction(p.getPhase());
        if (fraction > 0 || p.getMixture()->getNumPureComponent() != 0) {
            presentPhaseFractions_[static_cast<std::size_t>(presentPhases_.getSize())] = fraction;
            presentPhases_.add(&p);
        }
    }
    numberOfPhases_ = presentPhases_.getSize();
}

// Recounts first, which is why it is not const: the present list and its fractions are refreshed
// as well.
int Material::getNumberOfPhases() {
    countPhasesPresent();
    return numberOfPhases_;
}

// Searches the list as the last count left it; -1 when the phase is not in it.
int Material::presentIndex(PHASE ph) const {
    for (int i = 0; i < presentPhases_.getSize(); ++i)
        if (presentPhases_[i]->getPhase() == ph) return i;
    return -1;
}

// Rescales the fractions after amount went into ph, in units where the material was materialBasis_
// before. With basis 1, liquid 1 and vapor 0, adding 1 to the vapor gives a total of 2 and
// fractions of 0.5 each. Needs a fresh count, so that ph has a slot.
void Material::normalizePhaseFractions(PHASE ph, double amount) {
    // Only an amount added to one of the six phases moves the fractions.
    if (!qxm::isPhase(ph)) return;
    double total = materialBasis_ + amount;
    if (numberOfPhases_ == 1) {
        // The one present phase is the phase added to, unless nothing reached it.
        if (presentPhases_[0]->getPhase() != ph) return;
        // A lone phase is the whole material or nothing: basis 1 with amount -1 leaves a total of
        // 0, hence fraction 0.
        const double fraction = total >= kTotalTolerance ? 1 : 0;
        phaseFraction(ph) = fraction;
        presentPhaseFractions_[0] = fraction;
        return;
    }
    // Keeps the divisions below from dividing by zero when a withdrawal takes exactly the whole
    // basis.
    if (total == 0) total = kFractionTolerance;
    for (int i = 0; i < numberOfPhases_; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const PHASE current = presentPhases_[i]->getPhase();
        double fraction = materialBasis_ * presentPhaseFractions_[slot];
        if (current == ph) {
            fraction = (fraction + amount) / total;
            // Rounding after a full withdrawal can leave a tiny or negative remainder; as 0 it no
            // longer makes the phase count as present.
            if (fraction < kFractionTolerance) fraction = 0;
        } else {
            fraction /= total;
        }
        phaseFraction(current) = fraction;
        presentPhaseFractions_[slot] = fraction;
    }
}

void Material::setPhaseBasisInPhase(PHASE ph, double b) {
    if (qxm::isPhase(ph)) phase(ph).getMixture()->setMoleBasis(b);
}

// Adds amount of the component to one phase, or withdraws it when negative, then brings phase
// fractions and molecular weight into line. The amount is measured against materialBasis_, which
// the caller may set beforehand.
void Material::addPureComponentToPhaseInMaterial(PHASE ph, const PureComponent& component,
                                                 double amount) {
    if (!qxm::isPhase(ph)) {
        // A programming error of the caller; the host is told and goes on.
        qxm::showMessage(L"Could not find PHASE " + std::to_wstring(static_cast<int>(ph)) +
                         L" while adding component" + component.getCommonName() + L" to mixture");
        return;
    }
    Mixture& mixture = *phase(ph).getMixture();
    // Puts the mixture on the material's scale: basis 2 and phase fraction 0.25 give it a mole
    // basis of 0.5. This must come before effectiveAmount, which limits a withdrawal by what the
    // phase holds.
    setPhaseBasisInPhase(ph, materialBasis_ * phaseFraction(ph));
    // The phase fractions move by what the mixture takes: a withdrawal is limited to what
    // the phase holds.
    amount = mixture.effectiveAmount(component, amount);
    if (amount == 0) return;
    mixture.addComponent(component, amount);
    // A phase that just got its first component needs a slot before the fractions are rescaled;
    // the count after that drops a phase that was emptied.
    countPhasesPresent();
    normalizePhaseFractions(ph, amount);
    countPhasesPresent();
    setMolecularWeight();
    // The basis set by the caller serves one addition; the next one starts from one unit again.
    materialBasis_ = 1;
}

// When no phase has been counted yet, the new one becomes the whole material with fraction 1.
// Otherwise the fractions and the present list stay as they are.
void Material::setPhase(const ThermoPhase& p) {
    const PHASE ph = p.getPhase();
    if (!qxm::isPhase(ph)) return;
    phase(ph) = p;
    if (numberOfPhases_ == 0) {
        countPhasesPresent();
        normalizePhaseFractions(ph, 1);
        countPhasesPresent();
    }
    setMolecularWeight();
}

// The mole-fraction average over the present phases: halves of 18 and 44 give 31. It is 0 when
// none is present.
void Material::setMolecularWeight() {
    molecularWeight_ = 0;
    for (int i = 0; i < presentPhases_.getSize(); ++i)
        molecularWeight_ += presentPhaseFractions_[static_cast<std::size_t>(i)] *
                            presentPhases_[i]->getMixture()->getMolecularWeight();
}

void Material::setTemperature(double T) {
    state_.setTemperature(T);  // replaces a missing, negative, zero or NaN value
}

// A pressure that is not set or is negative becomes the ambient pressure.
void Material::setPressure(double P) {
    if (qxm::isNotSet(P) || P < 0) P = CAmbientConditions::Instance()->getPressure();
    state_.setPressure(P);
}

void Material::setCondition(double T, double P) {
    state_.initialize(T, P);
}

// Returned by value: MaterialActivityRequests keeps this list as the state before it rebuilds the
// phase.
Array<Composition> Material::getCompositionListInPhase(PHASE ph) const {
    return qxm::isPhase(ph) ? phase(ph).getMixture()->getCompositionList() : Array<Composition>();
}

Array<long> Material::getIDsOfComponentsInPhase(PHASE ph) const {
    Array<long> ids;
    if (!qxm::isPhase(ph)) return ids;
    for (const Composition* entry : phase(ph).getMixture()->getCompositions())
        ids.add(entry->getComponent()->getComponentID());
    return ids;
}

Array<std::wstring> Material::getNamesOfComponentsInPhase(PHASE ph) const {
    Array<std::wstring> names;
    if (!qxm::isPhase(ph)) return names;
    for (const Composition* entry : phase(ph).getMixture()->getCompositions())
        names.add(entry->getComponent()->getCommonName());
    return names;
}

// A component found in several phases is listed once, at its first place in kComponentListOrder:
// one in both LIQUID1 and VAPOR appears among the LIQUID1 components.
Array<PureComponent> Material::getPureComponentList() const {
    Array<PureComponent> list;
    for (PHASE ph : kComponentListOrder) {
        for (const Composition* entry : phase(ph).getMixture()->getCompositions()) {
            const PureComponent& component = *entry->getComponent();
            bool listed = false;
            for (const PureComponent& known : list) listed = listed || known == component;
            if (!listed) list.add(component);
        }
    }
    return list;
}

// Weights the fraction in each present phase by that phase's share: 0.6 × 0.5 + 0.4 × 0.25 = 0.4.
// Being const, it relies on the last count.
double Material::getMoleFraction(const PureComponent& component) const {
    double fraction = 0;
    for (int i = 0; i < presentPhases_.getSize(); ++i)
        fraction += presentPhaseFractions_[static_cast<std::size_t>(i)] *
                    presentPhases_[i]->getMixture()->getMoleFraction(component);
    return fraction;
}

// A phase that is not present, or a value that is no phase, gives 0.
double Material::getMoleFractionInPhase(PHASE ph, const PureComponent& component) const {
    const int index = presentIndex(ph);
    return index < 0 ? 0 : presentPhases_[index]->getMixture()->getMoleFraction(component);
}

void Material::setMeasuredDensity(double value) {
    storeMeasured(measuredDensity_, value);
}
void Material::setMeasuredViscosity(double value) {
    storeMeasured(measuredViscosity_, value);
}
void Material::setMeasuredHeatCapacity(double value) {
    storeMeasured(measuredHeatCapacity_, value);
}

std::wstring Material::getPhaseDisplayName(PHASE ph) {
    return qxm::isPhase(ph) ? qxm::phaseNames(ph).display : L"";
}

// Loading, results and reports are the collaborators' own: the material holds the values.

void Material::createFromMaterialID(long materialID, long cellContext) {
    qxm::MaterialLoader(*this).createFromMaterialID(materialID, cellContext);
}

// The second argument has no effect; the component identifier alone decides what is loaded.
void Material::createUtilityFromComponentID(long componentID, const std::wstring& /*unused*/) {
    qxm::MaterialLoader(*this).createUtilityFromComponentID(componentID);
}

Array<SizeDistributionElement> Material::readSizeDistribution(long materialID, PHASE ph) {
    return qxm::MaterialLoader::readSizeDistribution(materialID, ph);
}

void Material::writeCompositionToDB(qxm::Database* database, const std::wstring& ownerKind,
                                    long ownerID, const std::wstring& sizeUnit) const {
    qxm::MaterialResultsWriter(*this).writeComposition(database, ownerKind, ownerID, sizeUnit);
}

void Material::writePhaseCompositionToDB(qxm::Database* database, const std::wstring& ownerKind,
                                         long ownerID, PHASE ph,
                                         const std::wstring& sizeUnit) const {
    qxm::MaterialResultsWriter(*this).writePhaseComposition(database, ownerKind, ownerID, ph,
                                                            sizeUnit);
}

void Material::writePhaseSizeDistributionToDB(qxm::Database* database, long phaseRowID, PHASE ph,
                                              const std::wstring& sizeUnit) const {
    qxm::MaterialResultsWriter(*this).writePhaseSizeDistribution(database, phaseRowID, ph,
                                                                 sizeUnit);
}

void Material::printComposition(std::wostream& out) const {
    qxm::MaterialReport(*this).printComposition(out);
}

// The stream, contents and air emission variants all print the same report as printComposition.
void Material::printStreamComposition(std::wostream& out) const {
    printComposition(out);
}

void Material::printContentsComposition(std::wostream& out) const {
    printComposition(out);
}

void Material::printAirEmissionStreamComposition(std::wostream& out) const {
    printComposition(out);
}

void Material::printPhaseComposition(std::wostream& out, PHASE ph) const {
    qxm::MaterialReport(*this).printPhaseComposition(out, ph);
}
