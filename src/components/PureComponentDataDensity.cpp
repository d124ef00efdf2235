// Molar density of a pure component: a stored liquid correlation (DIPPR 100, 105 or 116) or
// the Rackett estimate for liquids, the ideal gas for the vapour, and a solid molar-volume
// polynomial for the solid and cell phases.

#include <cmath>

#include "CorrelationSupport.h"
#include "db/PropertyRowDefaults.h"
#include "qxmaterial/components/PureComponentData.h"

namespace forms = qxm::forms;

using qxm::PropertySource;
using qxm::correlation::absoluteTemperature;
using qxm::correlation::finiteOr;
using qxm::correlation::isSet;
using qxm::correlation::kEquation100;
using qxm::correlation::kEquation116;
using qxm::correlation::kGasConstant;
using qxm::correlation::setTemperature;
using qxm::correlation::toInternal;
using qxm::correlation::unboundedSource;

namespace {

constexpr const char* kUnit = "kmole/Cubic m";

constexpr double kWaterDensityMaximum = 999.9298;  // kg/m3
constexpr double kRackettExponent = 2.0 / 7.0;

bool isFixed(double density) {
    return density > 0 && isSet(density);
}

bool within(double value, double lowest, double highest) {
    return lowest <= value && value <= highest;
}

// The Rackett estimate needs plausible critical constants and a liquid below its critical
// temperature.
bool rackettApplies(double T, double tCrit, double pCrit, double zRa) {
    return within(tCrit, 5, 2000) && within(pCrit, 1e5, 1e8) && within(zRa, 0.1, 1) && T < tCrit;
}

// Rackett equation, in kelvin and pascal.
double rackettDensity(double T, double tCrit, double pCrit, double zRa) {
    const double volume = (kGasConstant * tCrit / pCrit) *
                          std::pow(zRa, 1 + std::pow(1 - T / tCrit, kRackettExponent));
    return 1 / volume;
}

}  // namespace

// Without a usable molecular weight (0, or so small that the quotient overflows) there is
// no molar density of water either; 0 is the density that the mixing rules leave out.
double PureComponentData::defaultDensity(PropertySource* source) const {
    const double density = finiteOr(kWaterDensityMaximum / molecularWeight_, 0);
    if (source)
        *source = PropertySource::byDefault(density, kUnit)
                      .noting("water at its density maximum, 999.9298 kg/m3");
    return density;
}

double PureComponentData::computedDensity(double T, PHASE ph, double P) const {
    return density(T, ph, P, nullptr);
}

PropertySource PureComponentData::getDensitySource(double T, double P) const {
    return getDensitySource(T, phase_, P);
}

PropertySource PureComponentData::getDensitySource(double T, PHASE ph, double P) const {
    PropertySource source;
    density(T, ph, P, &source);
    return source;
}

// Whatever would come out infinite or not a number, a fixed density converted with a tiny
// molecular weight included, gives the default.
double PureComponentData::density(double T, PHASE ph, double P, PropertySource* source) const {
    T = absoluteTemperature(T);
    double density = 0;
    if (isLiquid(ph) && isFixed(fixedLiquidDensity_)) {
        density = fixedLiquidDensity_;
        if (source) *source = PropertySource::fixed();
    } else if (ph == SOLID && isFixed(fixedSolidDensity_)) {
        density = fixedSolidDensity_;
        if (source) *source = PropertySource::fixed();
    } else if (isLiquid(ph)) {
        density = liquidDensity(T, source);
    } else if (ph == VAPOR) {
        density = P / kGasConstant / T;  // ideal gas
        if (source) *source = PropertySource::estimate("ideal gas");
    } else {
        density = solidDensity(T, source);
    }
    if (std::isfinite(density)) return density;
    return defaultDensity(source);
}

double PureComponentData::liquidDensity(double T, PropertySource* source) const {
    const auto& p = liqDensParam_;
    if (!isSet(p[0])) {
        if (!rackettApplies(T, tCrit_, pCrit_, rktzra_)) return defaultDensity(source);
        if (source) *source = PropertySource::estimate("Rackett");
        const double density = rackettDensity(T, tCrit_, pCrit_, rktzra_);
        return isWater_ ? density * qxm::water::kMolecularWeight / molecularWeight_ : density;
    }

    // The fitted range p5 ... p6 is not applied to the liquid density.
    const double t = setTemperature(liqDensUOM_, T);
    const double selector = equationNumber_[EQ_LIQUID_DENSITY];
    double density = 0;
    const char* form = "DIPPR 105";
    if (selector == kEquation100) {
        form = "DIPPR 100";
        density = forms::equation100(t, p[0], p[1], p[2], p[3], p[4]);
    } else if (selector == kEquation116) {
        form = "DIPPR 116";
        density = forms::equation116(t, tCrit_, p[0], p[1], p[2], p[3], p[4]);
    } else {
        // DIPPR 105: p0 / p1^(1 + (1 − t/p2)^p3), p2 the critical temperature of the fit.
        if (!isSet(p[2]) || p[1] == 0 || p[2] == 0) {
            const double fallback = defaultDensity(source);
            if (source)
                *source = source->instead(form).noting(
                    "its second coefficient or its critical temperature is 0 or missing");
            return fallback;
        }
        density = forms::equation105(t, p[0], p[1], p[2], p[3]);
    }
    if (source) *source = unboundedSource(form, t, p[5], p[6], liqDensUOM_[1]);
    return toInternal(liqDensUOM_, density, molecularWeight_);
}

double PureComponentData::solidDensity(double T, PropertySource* source) const {
    const auto& p = vSolParam_;
    if (!isSet(p[0]) || p[0] == 0) return defaultDensity(source);
    const double t = setTemperature(vSolUOM_, T);
    if (source) *source = unboundedSource("DIPPR 100 molar volume", t, p[5], p[6], vSolUOM_[1]);
    const double volume =
        toInternal(vSolUOM_, forms::equation100(t, p[0], p[1], p[2], p[3], p[4]), molecularWeight_);
    return 1 / volume;
}
