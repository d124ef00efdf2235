#include "qxmaterial/components/PureComponent.h"

#include <memory>
#include <utility>

#include "qxmaterial/components/ComponentChanges.h"
#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/units/UnitConversion.h"

#include "CorrelationSupport.h"
#include "db/LoadingLock.h"

using qxm::correlation::kDefaultHeatCapacity;
using qxm::correlation::kDefaultHeatOfVaporization;
using qxm::correlation::kDefaultThermalConductivity;
using qxm::correlation::kDefaultViscosity;

namespace {

using qxm::kNotSet;

}  // namespace

PureComponent::PureComponent() = default;

// The registry of loaded data and the use counts change under the loading lock, so that
// handles are made, copied and let go on several threads at once.
PureComponent::PureComponent(long componentID) {
    const qxm::LoadingLock loading;
    ComponentRegistry* registry = ComponentRegistry::Instance();
    if (PureComponentData* shared = registry->find(componentID)) {
        share(shared);
        return;
    }
    auto loaded = std::make_unique<PureComponentData>(componentID);
    loaded->incrementUseCount();
    data_ = loaded.get();
    registry->add(loaded.release());
}

PureComponent::PureComponent(const PureComponent& other) {
    share(other.data_);
}

PureComponent& PureComponent::operator=(const PureComponent& other) {
    if (this != &other) {
        PureComponentData* next = other.data_;
        release();
        share(next);
        qxm::ComponentChanges::note();  // a mixture's entry may hold this handle
    }
    return *this;
}

PureComponent::~PureComponent() {
    release();
}

void PureComponent::share(PureComponentData* data) {
    const qxm::LoadingLock loading;
    data_ = data;
    if (data_) data_->incrementUseCount();
}

// The last use deletes the data: through the registry while it is listed there, directly
// when the registry has let go of it (clean-up or Destroy while this handle held it).
void PureComponent::release() {
    PureComponentData* data = std::exchange(data_, nullptr);
    if (!data) return;
    const qxm::LoadingLock loading;
    data->decrementUseCount();
    if (data->getUseCount() > 0) return;
    ComponentRegistry* registry = ComponentRegistry::_instance;
    if (registry && registry->holds(data))
        registry->remove(data);
    else
        delete data;
}

int PureComponent::operator==(const PureComponent& other) const {
    return data_ == other.data_ ? 1 : 0;
}

long PureComponent::getComponentID() const {
    return data_ ? data_->getComponentID() : 0;
}
std::wstring PureComponent::getCommonName() const {
    return data_ ? data_->getCommonName() : std::wstring();
}
std::wstring PureComponent::getAlias() const {
    return data_ ? data_->getAlias() : std::wstring();
}
std::wstring PureComponent::getOvexName() const {
    return data_ ? data_->getOvexName() : std::wstring();
}
std::wstring PureComponent::getPhase() const {
    return data_ ? data_->getPhase() : L"Liquid1";
}

double PureComponent::getBoilingPoint() const {
    return data_ ? data_->getBoilingPoint() : kNotSet;
}
double PureComponent::getCriticalTemperature() const {
    return data_ ? data_->getCriticalTemperature() : kNotSet;
}
double PureComponent::getCriticalPressure() const {
    return data_ ? data_->getCriticalPressure() : kNotSet;
}
double PureComponent::getCriticalMolarVolume() const {
    return data_ ? data_->getCriticalMolarVolume() : kNotSet;
}
double PureComponent::getCriticalCompressibility() const {
    return data_ ? data_->getCriticalCompressibility() : kNotSet;
}
double PureComponent::getRackettCriticalCompressibility() const {
    return data_ ? data_->getRackettCriticalCompressibility() : kNotSet;
}
double PureComponent::getBOD() const {
    return data_ ? data_->getBOD() : kNotSet;
}
double PureComponent::getCOD() const {
    return data_ ? data_->getCOD() : kNotSet;
}
double PureComponent::getThOD() const {
    return data_ ? data_->getThOD() : kNotSet;
}
double PureComponent::getTOC() const {
    return data_ ? data_->getTOC() : kNotSet;
}
double PureComponent::getNitrogen() const {
    return data_ ? data_->getNitrogen() : kNotSet;
}
double PureComponent::getBTUContent() const {
    return data_ ? data_->getBTUContent() : kNotSet;
}
double PureComponent::getVoidFraction() const {
    return data_ ? data_->getVoidFraction() : kNotSet;
}

namespace {

// What a handle without data tells: its neutral values are the library's defaults.
qxm::PropertySource withoutData(double value, const char* unit) {
    return qxm::PropertySource::byDefault(value, unit).noting("no component data");
}

}  // namespace

qxm::PropertySource PureComponent::getHeatCapacitySource(double T) const {
    return data_ ? data_->getHeatCapacitySource(T) : withoutData(kDefaultHeatCapacity, "J/kmole-K");
}
qxm::PropertySource PureComponent::getHeatOfVaporizationSource(double T) const {
    return data_ ? data_->getHeatOfVaporizationSource(T)
                 : withoutData(kDefaultHeatOfVaporization, "J/kmole");
}
qxm::PropertySource PureComponent::getVaporPressureSource(double T) const {
    return data_ ? data_->getVaporPressureSource(T) : withoutData(0, "Pa");
}
qxm::PropertySource PureComponent::getViscositySource(double T) const {
    return data_ ? data_->getViscositySource(T) : withoutData(kDefaultViscosity, "N-s/sqm");
}
qxm::PropertySource PureComponent::getThermalConductivitySource(double T) const {
    return data_ ? data_->getThermalConductivitySource(T)
                 : withoutData(kDefaultThermalConductivity, "watt/m-K");
}
qxm::PropertySource PureComponent::getDensitySource(double T, double P) const {
    return data_ ? data_->getDensitySource(T, P) : withoutData(0, "kmole/Cubic m");
}
qxm::PropertySource PureComponent::getDensitySource(double T, PHASE ph, double P) const {
    return data_ ? data_->getDensitySource(T, ph, P) : withoutData(0, "kmole/Cubic m");
}

Array<std::wstring> PureComponent::getRegulatoryCategories() const {
    return data_ ? data_->getRegulatoryCategories() : Array<std::wstring>();
}
bool PureComponent::checkForNonAbsoluteTemperatureUnits() const {
    return data_ && data_->checkForNonAbsoluteTemperatureUnits();
}
bool PureComponent::checkForVaporPressureEquationParameters() const {
    return data_ && data_->checkForVaporPressureEquationParameters();
}

bool PureComponent::hasCategory(const std::wstring& code) const {
    if (!data_) return false;
    for (const std::wstring& category : data_->getRegulatoryCategories())
        if (category == code) return true;
    return false;
}
bool PureComponent::isaHAP() const {
    return hasCategory(L"HAP");
}
bool PureComponent::isaVOC() const {
    return hasCategory(L"VOC");
}

void PureComponent::setCommonName(const std::wstring& name) {
    if (data_) data_->setCommonName(name);
}
void PureComponent::setOvexName(const std::wstring& name) {
    if (data_) data_->setOvexName(name);
}
int PureComponent::setMaterialID(long materialID) {
    return data_ ? data_->setMaterialID(materialID) : 0;
}

void PureComponent::test() const {}
