// Vapour pressure (extended Antoine equation or a DIPPR 100 polynomial) and heat of
// vaporisation (DIPPR 100, DIPPR 106 or the Watson equation) of a pure component.

#include <array>
#include <cmath>

#include "CorrelationSupport.h"
#include "qxmaterial/components/PureComponentData.h"

namespace forms = qxm::forms;

using qxm::PropertySource;
using qxm::correlation::absoluteTemperature;
using qxm::correlation::boundInKelvin;
using qxm::correlation::finiteOr;
using qxm::correlation::isSet;
using qxm::correlation::kEquation100;
using qxm::correlation::setTemperature;
using qxm::correlation::toInternal;
using qxm::correlation::unboundedSource;
using qxm::correlation::withinRange;

using qxm::correlation::kDefaultHeatOfVaporization;

namespace {

constexpr double kDefaultVaporPressure = 0;  // Pa
constexpr const char* kPressureUnit = "Pa";
constexpr const char* kHeatUnit = "J/kmole";
constexpr const char* kAboveCritical = "0 above the critical temperature";
// Shared with the inline form, so that both ways of computing the extended equation use the same
// limit on the exponent.
constexpr double kExponentLimit = qxm::ExtendedAntoineForm::kExponentLimit;
// The critical temperature is trusted by the reduced-temperature equations only strictly
// between these values (K).
constexpr double kLowestCriticalTemperature = 5;
constexpr double kHighestCriticalTemperature = 2000;

using qxm::forms::AntoineParams;

// DIPPR 106 and Watson depend on this test; the DIPPR 100 heat of vaporisation does not. The
// limits themselves are refused: 5 and 2000 fail, 647 passes.
bool isUsableCriticalTemperature(double tCrit) {
    return isSet(tCrit) && kLowestCriticalTemperature < tCrit &&
           tCrit < kHighestCriticalTemperature;
}

PropertySource defaultVaporPressure(const char* remark = "") {
    return PropertySource::byDefault(kDefaultVaporPressure, kPressureUnit).noting(remark);
}

// The vapour-pressure equation's range in kelvin: the extended equation's bounds are kelvin
// already, the plain one's are in its temperature unit.
PropertySource vaporPressureSource(const char* form, double t, double lower, double upper,
                                   bool inKelvin, const qxm::ResolvedUnit& temperatureUnit) {
    // Only the reported bounds are converted. The range test below compares t with the original
    // bounds, which share its unit: for a range of 10 to 100 degrees Celsius, t = 50 is tested
    // against 10 and 100, while the report says 283.15 to 373.15 K.
    const double low = inKelvin ? lower : boundInKelvin(temperatureUnit, lower);
    const double high = inKelvin ? upper : boundInKelvin(temperatureUnit, upper);
    return withinRange(t, lower, upper) ? PropertySource::correlation(form, low, high)
                                        : PropertySource::extrapolated(form, low, high);
}

}  // namespace

double PureComponentData::computedVaporPressure(double T) const {
    return vaporPressure(T, nullptr);
}

PropertySource PureComponentData::getVaporPressureSource(double T) const {
    PropertySource source;
    vaporPressure(T, &source);
    return source;
}

// A fixed value, too, that is infinite in internal units gives the default.
double PureComponentData::vaporPressure(double T, PropertySource* source) const {
    T = absoluteTemperature(T);
    double pressure = kDefaultVaporPressure;
    // Being set is enough here, with no test for a positive value: a fixed vapour pressure of 0 is
    // a valid answer. It also wins over the cell-phase rule below.
    if (isSet(fixedVaporPressure_)) {
        pressure = fixedVaporPressure_;
        if (source) *source = PropertySource::fixed();
    } else if (phase_ != CELL1 && phase_ != CELL2) {
        pressure = vaporPressureFromEquation(T, source);
    } else if (source) {
        *source = defaultVaporPressure("a cell phase has none");
    }
    return finiteOr(pressure, kDefaultVaporPressure, source, kPressureUnit);
}

double PureComponentData::vaporPressureFromEquation(double T, PropertySource* source) const {
    const AntoineParams& p = antParam_;
    // Both leading coefficients are required, and prepareInlineForms asks for the same two.
    if (!isSet(p[0]) || !isSet(p[1])) {
        if (source) *source = defaultVaporPressure();
        return kDefaultVaporPressure;
    }

    // The extended equation is fitted in kelvin whatever its temperature unit says.
    const bool extended = p[4] != 0 || p[5] != 0 || p[6] != 0;
    // Only the temperature skips its unit; the pressure is still converted from its own unit on
    // return.
    const double t = extended ? T : setTemperature(antUOM_, T);
    if (t == 0) {
        if (source) *source = defaultVaporPressure("the temperature is 0 in the equation's unit");
        return kDefaultVaporPressure;
    }

    const bool polynomial = equationNumber_[EQ_VAPOR_PRESSURE] == kEquation100;
    const double lower = p[7];
    const double upper = p[8];
    if (source) {
        // The selector decides first, so a polynomial is reported as DIPPR 100 even when p[4] to
        // p[6] would mark the equation as extended.
        const char* form = polynomial ? "DIPPR 100" : extended ? "extended Antoine" : "Antoine";
        *source = vaporPressureSource(form, t, lower, upper, extended, antUOM_[1]);
    }
    double pressure = 0;
    // The Antoine forms are evaluated as they stand outside their range, though the source then
    // says extrapolated; only the polynomial is replaced by a straight line there.
    if (!polynomial) {
        pressure = forms::antoinePressure(p, t, extended, kExponentLimit);
    } else if (withinRange(t, lower, upper)) {
        pressure = forms::equation100(t, p[0], p[1], p[2], p[3], p[4]);
    } else {
        // Continues along the tangent at the nearer bound, so value and slope do not jump there.
        // With an upper bound of 400 and t = 410, the pressure is the value at 400 plus 10 times
        // the slope at 400.
        const double tb = t < lower ? lower : upper;
        pressure = forms::equation100(tb, p[0], p[1], p[2], p[3], p[4]) +
                   forms::equation100Derivative(tb, p[0], p[1], p[2], p[3], p[4]) * (t - tb);
    }
    return toInternal(antUOM_, pressure);
}

double PureComponentData::getHeatOfVaporization(double T) const {
    return heatOfVaporization(T, nullptr);
}

PropertySource PureComponentData::getHeatOfVaporizationSource(double T) const {
    PropertySource source;
    heatOfVaporization(T, &source);
    return source;
}

double PureComponentData::heatOfVaporization(double T, PropertySource* source) const {
    T = absoluteTemperature(T);
    double heat = fixedHeatOfVaporization_;
    // As with the vapour pressure, any set value counts as fixed, including 0.
    if (!isSet(heat))
        heat = heatOfVaporizationFromEquations(T, source);
    else if (source)
        *source = PropertySource::fixed();
    return finiteOr(heat, kDefaultHeatOfVaporization, source, kHeatUnit);
}

// Values per unit mass stay per unit mass: the conversions pass a molecular weight of 1.
double PureComponentData::heatOfVaporizationFromEquations(double T, PropertySource* source) const {
    const bool criticalUsable = isUsableCriticalTemperature(tCrit_);

    const auto& p = dhvlParam_;
    if (isSet(p[0])) {
        // The polynomial needs no critical temperature, so it comes before that test and answers
        // even when the critical temperature is unusable.
        if (equationNumber_[EQ_HEAT_OF_VAPORIZATION] == kEquation100) {
            const double t = setTemperature(dhvlUOM_, T);
            if (source) *source = unboundedSource("DIPPR 100", t, p[5], p[6], dhvlUOM_[1]);
            return toInternal(dhvlUOM_, forms::equation100(t, p[0], p[1], p[2], p[3], p[4]));
        }
        // When this fails, the Watson equation below fails on the same condition. Watson therefore
        // answers only for components without a first coefficient in dhvlParam_.
        if (criticalUsable) {
            // DIPPR 106
            const double tr = setTemperature(dhvlUOM_, T) / setTemperature(dhvlUOM_, tCrit_);
            if (source) {
                const double t = setTemperature(dhvlUOM_, T);
                *source = unboundedSource("DIPPR 106", t, p[5], p[6], dhvlUOM_[1]);
                if (tr > 1) *source = source->noting(kAboveCritical);
            }
            // Above the critical temperature 1 - tr is negative, and the power below would give
            // NaN for a fractional exponent. The source has to be filled in before this return.
            if (tr > 1) return 0;
            // With p[1] = 0.38 and the other exponent terms 0, tr = 0.75 gives 0.25 to the power
            // 0.38, so about 0.59 times p[0].
            const double exponent = p[1] + p[2] * tr + p[3] * tr * tr + p[4] * tr * tr * tr;
            return toInternal(dhvlUOM_, p[0] * std::pow(1 - tr, exponent));
        }
    }

    const auto& w = dhvlwtParam_;
    if (isSet(w[0]) && isSet(w[1]) && criticalUsable) {
        // Watson: w0 at the reference temperature w1, scaled by the reduced temperatures.
        const double tu = setTemperature(dhvlwtUOM_, T);
        // The critical temperature is converted because w[1] is in this unit and is divided by it
        // below.
        const double tcu = setTemperature(dhvlwtUOM_, tCrit_);
        const double tr = tu / tcu;
        if (source) {
            *source = PropertySource::estimate("Watson");
            if (tr > 1) *source = source->noting(kAboveCritical);
        }
        if (tr > 1) return 0;
        // The ratio is 1 at the reference temperature, which gives back w[0]. With tcu = 600, w[1]
        // = 300 and tu = 450 it is 0.25 / 0.5 = 0.5; an exponent of 0.38 then gives about 0.77
        // times w[0].
        const double ratio = (1 - tr) / (1 - w[1] / tcu);
        return toInternal(dhvlwtUOM_, w[0] * std::pow(ratio, w[2] + w[3] * (1 - tr)));
    }
    if (source) {
        *source = PropertySource::byDefault(kDefaultHeatOfVaporization, kHeatUnit);
        // Coefficients that are present but led to no return above can only mean an unusable
        // critical temperature, so the remark is added just then; with no data at all the plain
        // default is reported.
        if (isSet(p[0]) || (isSet(w[0]) && isSet(w[1])))
            *source = source->noting("its equation needs a critical temperature of 5-2000 K");
    }
    return kDefaultHeatOfVaporization;
}
