// Viscosity and thermal conductivity of a pure component in its own phase. Without a stored
// conductivity correlation the liquid value is estimated by Sato–Riedel and the vapour value
// by an Eucken-type relation.

#include <cmath>

#include "CorrelationSupport.h"
#include "qxmaterial/components/PureComponentData.h"

namespace forms = qxm::forms;

using qxm::PropertySource;
using qxm::correlation::absoluteTemperature;
using qxm::correlation::boundInKelvin;
using qxm::correlation::continuedEquation100;
using qxm::correlation::continuedEquation101;
using qxm::correlation::continuedSource;
using qxm::correlation::dippr102;
using qxm::correlation::finiteOr;
using qxm::correlation::isSet;
using qxm::correlation::kEquation100;
using qxm::correlation::kEquation101;
using qxm::correlation::kEquation115;
using qxm::correlation::kGasConstant;
using qxm::correlation::setTemperature;
using qxm::correlation::toInternal;
using qxm::correlation::unboundedSource;

using qxm::correlation::kDefaultThermalConductivity;
using qxm::correlation::kDefaultViscosity;

namespace {

constexpr const char* kViscosityUnit = "N-s/sqm";
constexpr const char* kConductivityUnit = "watt/m-K";

PropertySource defaultViscosity() {
    return PropertySource::byDefault(kDefaultViscosity, kViscosityUnit);
}
PropertySource defaultConductivity() {
    return PropertySource::byDefault(kDefaultThermalConductivity, kConductivityUnit);
}

// Has to agree with the test in prepareInlineForms; otherwise the inline forms and these methods
// would differ on when a fixed value wins.
bool isFixed(double value) {
    return value > 0 && isSet(value);
}

// Sato–Riedel estimate of a liquid's conductivity, in kelvin.
double satoRiedelConductivity(double T, double mw, double tCrit, double tBoil) {
    // A reduced temperature above 1 would raise a negative number to a fractional power and give
    // NaN, so the caller must rule it out first. At exactly 1 the term is 3, which keeps the
    // division below finite.
    const auto reducedTerm = [](double tr) { return 3 + 20 * std::pow(1 - tr, 2.0 / 3.0); };
    // At the boiling point the two terms cancel and only the first factor is left: with mw = 100
    // the result is 1.1053152 / 10, about 0.11 W/m-K.
    return (1.1053152 / std::sqrt(mw)) * reducedTerm(T / tCrit) / reducedTerm(tBoil / tCrit);
}

// Eucken-type estimate of a vapour's conductivity from its viscosity and heat capacity.
double euckenConductivity(double viscosity, double heatCapacity, double mw) {
    // The heat capacity is per kmole, like the gas constant; their difference is the ideal-gas
    // heat capacity at constant volume. With a difference of 20000, a viscosity of 1e-5 and mw =
    // 20, the result is 1e-5 * (23000 + 16900) / 20, about 0.02 W/m-K.
    return viscosity * (1.15 * (heatCapacity - kGasConstant) + 16900) / mw;
}

}  // namespace

double PureComponentData::computedViscosity(double T, PHASE ph) const {
    return viscosity(T, ph, nullptr);
}

// Runs the same calculation as computedViscosity and drops the value, so the reported source
// follows the branch that was really taken. It uses the component's own phase, not one chosen by
// the caller.
PropertySource PureComponentData::getViscositySource(double T) const {
    PropertySource source;
    viscosity(T, phase_, &source);
    return source;
}

// A fixed value, too, that is infinite in internal units gives the default.
double PureComponentData::viscosity(double T, PHASE ph, PropertySource* source) const {
    T = absoluteTemperature(T);
    double viscosity = kDefaultViscosity;
    // Tested before the phase, so a fixed viscosity also answers for solid and cell phases.
    if (isFixed(fixedViscosity_)) {
        viscosity = fixedViscosity_;
        if (source) *source = PropertySource::fixed();
    } else if (isLiquid(ph)) {
        viscosity = liquidViscosity(T, source);
    } else if (ph == VAPOR) {
        viscosity = vaporViscosity(T, source);
    } else if (source) {
        *source = defaultViscosity().noting("a solid or cell phase has none");
    }
    // Takes the source too, so that the report can follow when the default replaces a value that
    // is not finite.
    return finiteOr(viscosity, kDefaultViscosity, source, kViscosityUnit);
}

// The liquid viscosity is not extrapolated: outside its fitted range it is the default.
double PureComponentData::liquidViscosity(double T, PropertySource* source) const {
    const auto& p = muLParam_;
    if (!isSet(p[0])) {
        if (source) *source = defaultViscosity();
        return kDefaultViscosity;
    }
    // The bounds p[5] and p[6] are in the correlation's own temperature unit, so the range test
    // below must use t and not T.
    const double t = setTemperature(muLUOM_, T);
    const double selector = equationNumber_[EQ_LIQUID_VISCOSITY];
    // An unknown selector falls to DIPPR 101; the name chosen here must match the branch evaluated
    // further down.
    const char* form = selector == kEquation100   ? "DIPPR 100"
                       : selector == kEquation115 ? "DIPPR 115"
                                                  : "DIPPR 101";
    // Both bounds belong to the range: with 280 to 370, t = 370 is evaluated and t = 370.1 gives
    // the default. A temperature of 0 is refused for all three forms, since DIPPR 101 divides by t
    // and takes its logarithm.
    if (t == 0 || t < p[5] || t > p[6]) {
        if (source)
            *source =
                defaultViscosity()
                    .instead(form, boundInKelvin(muLUOM_[1], p[5]), boundInKelvin(muLUOM_[1], p[6]))
                    .noting("the temperature is outside its fitted range");
        return kDefaultViscosity;
    }

    double viscosity = 0;
    if (selector == kEquation100)
        viscosity = forms::equation100(t, p[0], p[1], p[2], p[3], p[4]);
    else if (selector == kEquation115)
        viscosity = forms::equation115(t, p[0], p[1], p[2], p[3], p[4]);
    else
        viscosity = forms::equation101(t, p[0], p[1], p[2], p[3], p[4]);
    if (source) *source = continuedSource(form, t, p[5], p[6], muLUOM_[1]);
    return toInternal(muLUOM_, viscosity);
}

// The vapour viscosity applies at any temperature.
double PureComponentData::vaporViscosity(double T, PropertySource* source) const {
    const auto& p = muVParam_;
    // A t of 0 stands for a missing correlation as well as for a temperature of 0 in its unit, so
    // the one test below covers both.
    const double t = isSet(p[0]) ? setTemperature(muVUOM_, T) : 0;
    if (t == 0) {
        if (source) *source = defaultViscosity();
        return kDefaultViscosity;
    }

    const bool polynomial = equationNumber_[EQ_VAPOR_VISCOSITY] == kEquation100;
    const double viscosity = polynomial ? forms::equation100(t, p[0], p[1], p[2], p[3], p[4])
                                        : dippr102(t, p[0], p[1], p[2], p[3]);
    // The bounds p[5] and p[6] go only into the report; they do not limit the value.
    if (source)
        *source =
            unboundedSource(polynomial ? "DIPPR 100" : "DIPPR 102", t, p[5], p[6], muVUOM_[1]);
    return toInternal(muVUOM_, viscosity);
}

// Not const, unlike the viscosity methods: the vapour branch may call getHeatCapacity, and the
// heat-capacity code writes a cache.
double PureComponentData::computedThermalConductivity(double T, PHASE ph) {
    return thermalConductivity(T, ph, nullptr);
}

PropertySource PureComponentData::getThermalConductivitySource(double T) {
    PropertySource source;
    thermalConductivity(T, phase_, &source);
    return source;
}

double PureComponentData::thermalConductivity(double T, PHASE ph, PropertySource* source) {
    T = absoluteTemperature(T);
    double conductivity = kDefaultThermalConductivity;
    if (isFixed(fixedThermalConductivity_)) {
        conductivity = fixedThermalConductivity_;
        if (source) *source = PropertySource::fixed();
    } else if (isLiquid(ph)) {
        conductivity = liquidThermalConductivity(T, source);
    } else if (ph == VAPOR) {
        conductivity = vaporThermalConductivity(T, source);
    } else if (source) {
        *source = defaultConductivity().noting("a solid or cell phase has none");
    }
    return finiteOr(conductivity, kDefaultThermalConductivity, source, kConductivityUnit);
}

double PureComponentData::liquidThermalConductivity(double T, PropertySource* source) const {
    const auto& p = kLParam_;
    // A stored correlation takes precedence over the estimate, even when the constants for the
    // estimate are present.
    if (isSet(p[0])) {
        const double t = setTemperature(kLUOM_, T);
        const bool dippr101 = equationNumber_[EQ_LIQUID_THERMAL_CONDUCTIVITY] == kEquation101;
        // No range test comes first, unlike in liquidViscosity: outside the bounds the continued
        // forms still give a value instead of the default.
        const double conductivity =
            dippr101 ? continuedEquation101(t, p) : continuedEquation100(t, p);
        if (source)
            *source =
                continuedSource(dippr101 ? "DIPPR 101" : "DIPPR 100", t, p[5], p[6], kLUOM_[1]);
        return toInternal(kLUOM_, conductivity);
    }

    // The estimate divides by the root of the molecular weight and needs both temperatures for its
    // reduced terms, so one missing constant rules it out.
    if (!isSet(molecularWeight_) || !isSet(tCrit_) || !isSet(tBoil_)) {
        if (source)
            *source = defaultConductivity().noting(
                "no correlation, nor the constants of the Sato-Riedel estimate");
        return kDefaultThermalConductivity;
    }
    // No liquid above the critical point, nor one that would boil above it.
    const bool noLiquid = T > tCrit_ || tBoil_ > tCrit_;
    if (source) {
        *source = PropertySource::estimate("Sato-Riedel");
        if (noLiquid) *source = source->noting("0 above the critical temperature");
    }
    // Must come before the estimate, whose fractional power has no real value once T or the
    // boiling point exceeds the critical temperature. T equal to the critical temperature still
    // goes through.
    if (noLiquid) return 0;
    return satoRiedelConductivity(T, molecularWeight_, tCrit_, tBoil_);
}

double PureComponentData::vaporThermalConductivity(double T, PropertySource* source) {
    const auto& p = kVParam_;
    if (isSet(p[0])) {
        const double t = setTemperature(kVUOM_, T);
        // At t = 0 the code falls through to the Eucken estimate, not to the default. With a
        // correlation in degrees Celsius this happens at T = 273.15 K.
        if (t != 0) {
            const bool polynomial = equationNumber_[EQ_VAPOR_THERMAL_CONDUCTIVITY] == kEquation100;
            // Only the polynomial is continued beyond its bounds; DIPPR 102 is evaluated directly
            // at any t other than 0, and the source reports the same distinction.
            const double conductivity =
                polynomial ? continuedEquation100(t, p) : dippr102(t, p[0], p[1], p[2], p[3]);
            if (source)
                *source = polynomial ? continuedSource("DIPPR 100", t, p[5], p[6], kVUOM_[1])
                                     : unboundedSource("DIPPR 102", t, p[5], p[6], kVUOM_[1]);
            return toInternal(kVUOM_, conductivity);
        }
    }

    if (!isSet(molecularWeight_)) {
        if (source) *source = defaultConductivity();
        return kDefaultThermalConductivity;
    }
    if (source) *source = PropertySource::estimate("Eucken");
    // Both inputs are asked for as VAPOR whatever the component's own phase. Either may itself be
    // a fixed or default value; the source names only the estimate and does not show that.
    return euckenConductivity(getViscosity(T, VAPOR), getHeatCapacity(T, VAPOR), molecularWeight_);
}
