/*
 * Builds a component's data, loads it from the database by identifier and answers simple questions
 * about it. Construction marks the parameter sets as absent before it loads, and later checks
 * compare with kNotSet to tell whether a set can be used. A reload or a change of identifier ends
 * by telling the registry, under the loading lock, so that lookups there follow the object.
 */
#include "qxmaterial/components/PureComponentData.h"

#include "db/LoadingLock.h"
#include "qxmaterial/components/ComponentRegistry.h"

using qxm::kNotSet;

namespace {

// A listed object is found under the identifier it has now.
void fileUnderCurrentIdentifier(const PureComponentData* data) {
    const qxm::LoadingLock loading;
    if (ComponentRegistry::_instance) ComponentRegistry::_instance->identifierChanged(data);
}

}  // namespace

// Element 0 of a set marks whether the set exists at all; the other elements start at 0.
PureComponentData::PureComponentData() {
    for (auto* first : {&liqDensParam_[0], &antParam_[0], &dhvlParam_[0], &cpLiqParam_[0],
                        &cpIdealGasParam_[0], &vSolParam_[0], &cpspo1Param_[0], &cpigParam_[0],
                        &dhvlwtParam_[0], &muLParam_[0], &muVParam_[0], &kLParam_[0], &kVParam_[0]})
        *first = kNotSet;
    for (auto& set : solidInorganicParam_) set[0] = kNotSet;
    for (auto& set : liquidInorganicParam_) set[0] = kNotSet;
    for (auto& set : idealGasInorganicParam_) set[0] = kNotSet;
    // The critical temperature of a DIPPR 105 fit: while it is missing, liquidDensity gives the
    // default density for that form.
    liqDensParam_[2] = kNotSet;
    antParam_[1] = kNotSet;
    dhvlwtParam_[1] = kNotSet;
    cpigParam_[8] = cpigParam_[9] = cpigParam_[10] = kNotSet;
}

PureComponentData::PureComponentData(long materialID) : PureComponentData() {
    useCount_ = 0;
    setPureComponentObjectAttributes(materialID);
}

PureComponentData::~PureComponentData() = default;
PureComponentData::PureComponentData(const PureComponentData&) = default;
PureComponentData& PureComponentData::operator=(const PureComponentData&) = default;

// Compares the common name alone: objects with different identifiers but the same name are equal,
// and so are two with empty names.
int PureComponentData::operator==(const PureComponentData& other) const {
    return commonName_ == other.commonName_ ? 1 : 0;
}

void PureComponentData::incrementUseCount() {
    ++useCount_;
}
// Only lowers the number: reaching 0 frees nothing here and there is no floor, so each call must
// pair with an incrementUseCount.
void PureComponentData::decrementUseCount() {
    --useCount_;
}
int PureComponentData::getUseCount() const {
    return useCount_;
}

void PureComponentData::updateFromDatabase() {
    setPureComponentObjectAttributes(componentID_);
    fileUnderCurrentIdentifier(this);
}

long PureComponentData::getComponentID() const {
    return componentID_;
}

// Loads nothing: the rest of the data stays as it was until updateFromDatabase runs with the new
// identifier.
int PureComponentData::setMaterialID(long materialID) {
    componentID_ = materialID;
    fileUnderCurrentIdentifier(this);
    return 1;
}

std::wstring PureComponentData::getCommonName() const {
    return commonName_;
}
void PureComponentData::setCommonName(const std::wstring& name) {
    commonName_ = name;
}
std::wstring PureComponentData::getAlias() const {
    return alias_;
}
std::wstring PureComponentData::getOvexName() const {
    return ovexName_;
}
void PureComponentData::setOvexName(const std::wstring& name) {
    ovexName_ = name;
}

std::wstring PureComponentData::getPhase() const {
    return qxm::isPhase(phase_) ? qxm::phaseNames(phase_).component : L"SOLID";
}

bool PureComponentData::getLookupParams() const {
    return lookupParams_;
}

// True only where the vapour pressure comes from the equation and its temperatures are in C or F:
// a fixed vapour pressure, a cell phase or a missing first or second coefficient gives false, and
// so does a unit of K.
bool PureComponentData::checkForNonAbsoluteTemperatureUnits() const {
    return phase_ != CELL1 && phase_ != CELL2 && fixedVaporPressure_ == kNotSet &&
           antParam_[0] != kNotSet && antParam_[1] != kNotSet &&
           (antUOM_[UOM_TEMPERATURE].name() == L"C" || antUOM_[UOM_TEMPERATURE].name() == L"F");
}

bool PureComponentData::checkForVaporPressureEquationParameters() const {
    return antParam_[0] != kNotSet;
}

// Empty slots are skipped and the order is kept: "A", "", "B" gives A, B.
Array<std::wstring> PureComponentData::getRegulatoryCategories() const {
    Array<std::wstring> categories;
    for (const std::wstring& category : regulatoryCategory_)
        if (!category.empty()) categories.add(category);
    return categories;
}
