#pragma once

#include <span>
#include <string>

#include "qxmaterial/components/PropertyDefaults.h"
#include "qxmaterial/components/PropertySource.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/export.h"

namespace qxm {
struct MixtureTerm;
}

// The value through which mixtures and materials refer to a component: a counted handle on
// the component's shared data. Constructing a handle for an identifier finds the data in the
// component registry or loads and registers it; copies share it; the last handle lets it go.
// A handle without data answers every question with a fixed neutral value.
//
// Threads: handles may be made, copied and let go on several threads at once (loading and
// the use counts go under the library's loading lock), and their getters may be called
// from any number of threads, on one shared component too.
//
// The property getters and the phase and molecular weight are forwarded inline (below the
// class), so that a host calls the data directly.
class QXM_API PureComponent {
public:
    PureComponent();
    explicit PureComponent(long componentID);
    PureComponent(const PureComponent& other);
    PureComponent& operator=(const PureComponent& other);
    ~PureComponent();

    // 1 when both handles share the same data object, else 0.
    int operator==(const PureComponent& other) const;

    long getComponentID() const;
    std::wstring getCommonName() const;
    std::wstring getAlias() const;
    std::wstring getOvexName() const;
    std::wstring getPhase() const;
    PHASE getPHASE() const;
    double getMolecularWeight() const;

    double getBoilingPoint() const;
    double getCriticalTemperature() const;
    double getCriticalPressure() const;
    double getCriticalMolarVolume() const;
    double getCriticalCompressibility() const;
    double getRackettCriticalCompressibility() const;
    double getBOD() const;
    double getCOD() const;
    double getThOD() const;
    double getTOC() const;
    double getNitrogen() const;
    double getBTUContent() const;
    double getVoidFraction() const;

    // Properties in internal units at T (K) and P (Pa).
    double getHeatCapacity(double T) const;
    double getHeatOfVaporization(double T) const;
    double getVaporPressure(double T) const;
    double getViscosity(double T) const;
    double getThermalConductivity(double T) const;
    double getDensity(double T, double P) const;
    double getDensity(double T, PHASE ph, double P) const;
    // In phase ph, as though the component's phase were ph for the call (see PureComponentData).
    double getHeatCapacity(double T, PHASE ph) const;
    double getViscosity(double T, PHASE ph) const;
    double getThermalConductivity(double T, PHASE ph) const;

    // The same properties over arrays of temperatures (K): out[i] is the getter above at T[i],
    // within 4 units in the last place (ulp) of it; where the getter takes a fixed value, a
    // default, or another branch (outside a fitted range, at or below 0 K), exactly its value.
    // The equation of each form runs in one loop in vector registers (AVX-512 or AVX2 where
    // the processor has it). T and out have the same size (std::invalid_argument otherwise);
    // without data, every value is the neutral one.
    void getHeatCapacity(std::span<const double> T, std::span<double> out) const;
    void getHeatOfVaporization(std::span<const double> T, std::span<double> out) const;
    void getVaporPressure(std::span<const double> T, std::span<double> out) const;
    void getViscosity(std::span<const double> T, std::span<double> out) const;
    void getThermalConductivity(std::span<const double> T, std::span<double> out) const;
    void getDensity(std::span<const double> T, double P, std::span<double> out) const;
    void getDensity(std::span<const double> T, PHASE ph, double P, std::span<double> out) const;

    // Where the getter of the same name and arguments takes its value from; without data, the
    // neutral value above, told as the library's default.
    qxm::PropertySource getHeatCapacitySource(double T) const;
    qxm::PropertySource getHeatOfVaporizationSource(double T) const;
    qxm::PropertySource getVaporPressureSource(double T) const;
    qxm::PropertySource getViscositySource(double T) const;
    qxm::PropertySource getThermalConductivitySource(double T) const;
    qxm::PropertySource getDensitySource(double T, double P) const;
    qxm::PropertySource getDensitySource(double T, PHASE ph, double P) const;

    Array<std::wstring> getRegulatoryCategories() const;
    bool checkForNonAbsoluteTemperatureUnits() const;
    bool checkForVaporPressureEquationParameters() const;
    // Whether one of the regulatory categories is exactly "HAP" (hazardous air pollutant) or
    // "VOC" (volatile organic compound).
    bool isaHAP() const;
    bool isaVOC() const;

    // In memory only; nothing without data.
    void setCommonName(const std::wstring& name);
    void setOvexName(const std::wstring& name);
    void setPHASE(PHASE ph);
    // Sets the data's component identifier and returns 1; 0 without data.
    int setMaterialID(long materialID);

    void test() const;

private:
    friend struct qxm::MixtureTerm;  // tells whether the handle still holds the data it copied

    // Gives up this handle's use of data_, deleting the data with the last use.
    void release();
    void share(PureComponentData* data);
    bool hasCategory(const std::wstring& code) const;

    PureComponentData* data_ = nullptr;
};

inline PHASE PureComponent::getPHASE() const {
    return data_ ? data_->getPHASE() : LIQUID1;
}
inline void PureComponent::setPHASE(PHASE ph) {
    if (data_) data_->setPHASE(ph);
}
inline double PureComponent::getMolecularWeight() const {
    return data_ ? data_->getMolecularWeight() : 0;
}

inline double PureComponent::getHeatCapacity(double T) const {
    return data_ ? data_->getHeatCapacity(T) : qxm::correlation::kDefaultHeatCapacity;
}
inline double PureComponent::getHeatOfVaporization(double T) const {
    return data_ ? data_->getHeatOfVaporization(T) : qxm::correlation::kDefaultHeatOfVaporization;
}
inline double PureComponent::getVaporPressure(double T) const {
    return data_ ? data_->getVaporPressure(T) : 0;
}
inline double PureComponent::getViscosity(double T) const {
    return data_ ? data_->getViscosity(T) : qxm::correlation::kDefaultViscosity;
}
inline double PureComponent::getThermalConductivity(double T) const {
    return data_ ? data_->getThermalConductivity(T) : qxm::correlation::kDefaultThermalConductivity;
}
inline double PureComponent::getHeatCapacity(double T, PHASE ph) const {
    return data_ ? data_->getHeatCapacity(T, ph) : qxm::correlation::kDefaultHeatCapacity;
}
inline double PureComponent::getViscosity(double T, PHASE ph) const {
    return data_ ? data_->getViscosity(T, ph) : qxm::correlation::kDefaultViscosity;
}
inline double PureComponent::getThermalConductivity(double T, PHASE ph) const {
    return data_ ? data_->getThermalConductivity(T, ph)
                 : qxm::correlation::kDefaultThermalConductivity;
}

// Without a component there is no molecular weight to turn the default mass density into a
// molar one; 0 is the density that the mixing rules leave out.
inline double PureComponent::getDensity(double T, double P) const {
    return data_ ? data_->getDensity(T, P) : 0;
}
inline double PureComponent::getDensity(double T, PHASE ph, double P) const {
    return data_ ? data_->getDensity(T, ph, P) : 0;
}
