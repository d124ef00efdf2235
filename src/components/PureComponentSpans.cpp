// PureComponent's properties over arrays of temperatures: the data's, through
// PureComponentArrays, or the neutral value of a handle without data.

#include <algorithm>
#include <span>

#include "PureComponentArrays.h"
#include "qxmaterial/components/PureComponent.h"

using qxm::PureComponentArrays;

namespace {

// Only the length of T counts here, not its temperatures: every element of out gets the same
// value. The sizes are compared before anything is written.
void fillNeutral(std::span<const double> T, std::span<double> out, double value) {
    PureComponentArrays::requireSameSize(T, out);
    std::fill(out.begin(), out.end(), value);
}

}  // namespace

// Without data the scalar overload supplies the neutral value, so arrays and single calls agree.
// It is called once, and the 0.0 only selects that overload; it stands for no real temperature.
void PureComponent::getHeatCapacity(std::span<const double> T, std::span<double> out) const {
    if (data_) return PureComponentArrays::heatCapacity(*data_, T, out);
    fillNeutral(T, out, getHeatCapacity(0.0));
}
void PureComponent::getHeatOfVaporization(std::span<const double> T, std::span<double> out) const {
    if (data_) return PureComponentArrays::heatOfVaporization(*data_, T, out);
    fillNeutral(T, out, getHeatOfVaporization(0.0));
}
void PureComponent::getVaporPressure(std::span<const double> T, std::span<double> out) const {
    if (data_) return PureComponentArrays::vaporPressure(*data_, T, out);
    fillNeutral(T, out, getVaporPressure(0.0));
}
void PureComponent::getViscosity(std::span<const double> T, std::span<double> out) const {
    if (data_) return PureComponentArrays::viscosity(*data_, T, out);
    fillNeutral(T, out, getViscosity(0.0));
}
void PureComponent::getThermalConductivity(std::span<const double> T, std::span<double> out) const {
    if (data_) return PureComponentArrays::thermalConductivity(*data_, T, out);
    fillNeutral(T, out, getThermalConductivity(0.0));
}
// The phase is read once, so the whole array is evaluated for the component's own phase, whatever
// the temperatures are.
void PureComponent::getDensity(std::span<const double> T, double P, std::span<double> out) const {
    getDensity(T, getPHASE(), P, out);
}
void PureComponent::getDensity(std::span<const double> T, PHASE ph, double P,
                               std::span<double> out) const {
    // The neutral density is asked for with the caller's phase and pressure, so it matches a
    // single call with the same arguments.
    if (data_) return PureComponentArrays::density(*data_, T, ph, P, out);
    fillNeutral(T, out, getDensity(0.0, ph, P));
}
