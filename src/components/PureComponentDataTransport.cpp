// Viscosity and thermal conductivity of a pure component in its own phase. Without a stored
// conductivity correlation the liquid value is estimated by Sato–Riedel and the vapour value
// by an Eucken-type relation.

#include <cmath>

#include "CorrelationSupport.h"
#include "qxmaterial/components/PureComponentData.h"

namespace forms = qxm::forms;

using qxm::correlation::absoluteTemperature;
using qxm::correlation::continuedEquation100;
using qxm::correlation::continuedEquation101;
using qxm::correlation::dippr102;
using qxm::correlation::finiteOr;
using qxm::correlation::isSet;
using qxm::correlation::kEquation100;
using qxm::correlation::kEquation101;
using qxm::correlation::kEquation115;
using qxm::correlation::kGasConstant;
using qxm::correlation::setTemperature;
using qxm::correlation::toInternal;

using qxm::correlation::kDefaultThermalConductivity;
using qxm::correlation::kDefaultViscosity;

namespace {

bool isLiquid(PHASE ph) {
    return ph == LIQUID1 || ph == LIQUID2;
}

bool isFixed(double value) {
    return value > 0 && isSet(value);
}

// Sato–Riedel estimate of a liquid's conductivity, in kelvin.
double satoRiedelConductivity(double T, double mw, double tCrit, double tBoil) {
    const auto reducedTerm = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
    return (1.1053152 / std::sqrt(mw)) * reducedTerm(T / tCrit) / reducedTerm(tBoil / tCrit);
}

// Eucken-type estimate of a vapour's conductivity from its viscosity and heat capacity.
double euckenConductivity(double viscosity, double heatCapacity, double mw) {
    return viscosity * (1.15 * (heatCapacity - kGasConstant) + 16900) / mw;
}

}  // namespace

// A fixed value, too, that is infinite in internal units gives the default.
double PureComponentData::getViscosity(double T) const {
    T = absoluteTemperature(T);
    double viscosity = kDefaultViscosity;
    if (isFixed(fixedViscosity_))
        viscosity = fixedViscosity_;
    else if (isLiquid(phase_))
        viscosity = liquidViscosity(T);
    else if (phase_ == VAPOR)
        viscosity = vaporViscosity(T);
    return finiteOr(viscosity, kDefaultViscosity);
}

// The liquid viscosity is not extrapolated: outside its fitted range it is the default.
double PureComponentData::liquidViscosity(double T) const {
    const auto& p = muLParam_;
    if (!isSet(p[0])) return kDefaultViscosity;
    const double t = setTemperature(muLUOM_, T);
    if (t == 0 || t < p[5] || t > p[6]) return kDefaultViscosity;

    const double selector = equationNumber_[EQ_LIQUID_VISCOSITY];
    double viscosity = 0;
    if (selector == kEquation100)
        viscosity = forms::equation100(t, p[0], p[1], p[2], p[3], p[4]);
    else if (selector == kEquation115)
        viscosity = forms::equation115(t, p[0], p[1], p[2], p[3], p[4]);
    else
        viscosity = forms::equation101(t, p[0], p[1], p[2], p[3], p[4]);
    return toInternal(muLUOM_, viscosity);
}

// The vapour viscosity applies at any temperature.
double PureComponentData::vaporViscosity(double T) const {
    const auto& p = muVParam_;
    if (!isSet(p[0])) return kDefaultViscosity;
    const double t = setTemperature(muVUOM_, T);
    if (t == 0) return kDefaultViscosity;

    const double viscosity = equationNumber_[EQ_VAPOR_VISCOSITY] == kEquation100
                                 ? forms::equation100(t, p[0], p[1], p[2], p[3], p[4])
                                 : dippr102(t, p[0], p[1], p[2], p[3]);
    return toInternal(muVUOM_, viscosity);
}

double PureComponentData::getThermalConductivity(double T) {
    T = absoluteTemperature(T);
    double conductivity = kDefaultThermalConductivity;
    if (isFixed(fixedThermalConductivity_))
        conductivity = fixedThermalConductivity_;
    else if (isLiquid(phase_))
        conductivity = liquidThermalConductivity(T);
    else if (phase_ == VAPOR)
        conductivity = vaporThermalConductivity(T);
    return finiteOr(conductivity, kDefaultThermalConductivity);
}

double PureComponentData::liquidThermalConductivity(double T) const {
    const auto& p = kLParam_;
    if (isSet(p[0])) {
        const double t = setTemperature(kLUOM_, T);
        const double conductivity = equationNumber_[EQ_LIQUID_THERMAL_CONDUCTIVITY] == kEquation101
                                        ? continuedEquation101(t, p)
                                        : continuedEquation100(t, p);
        return toInternal(kLUOM_, conductivity);
    }

    if (!isSet(molecularWeight_) || !isSet(tCrit_) || !isSet(tBoil_))
        return kDefaultThermalConductivity;
    // No liquid above the critical point, nor one that would boil above it.
    if (T > tCrit_ || tBoil_ > tCrit_) return 0;
    return satoRiedelConductivity(T, molecularWeight_, tCrit_, tBoil_);
}

double PureComponentData::vaporThermalConductivity(double T) {
    const auto& p = kVParam_;
    if (isSet(p[0])) {
        const double t = setTemperature(kVUOM_, T);
        if (t != 0) {
            const double conductivity =
                equationNumber_[EQ_VAPOR_THERMAL_CONDUCTIVITY] == kEquation100
                    ? continuedEquation100(t, p)
                    : dippr102(t, p[0], p[1], p[2], p[3]);
            return toInternal(kVUOM_, conductivity);
        }
    }

    if (!isSet(molecularWeight_)) return kDefaultThermalConductivity;
    return euckenConductivity(getViscosity(T), getHeatCapacity(T), molecularWeight_);
}
