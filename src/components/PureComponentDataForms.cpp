/*
 * Forwards the numbered correlations to the shared form functions and decides which properties of
 * a loaded component get an inline form. The decision reads fixed values, parameters, units and
 * equation selectors, so it has to run after all of them are loaded;
 * setPureComponentObjectAttributes calls it as its last step. The tests for heat capacity,
 * conductivity, viscosity and vapour pressure mirror the branches of the full calculations, so a
 * change to one side needs the same change on the other.
 */
#include <atomic>
#include <cstdint>

#include "CorrelationForms.h"
#include "CorrelationSupport.h"
#include "qxmaterial/components/ComponentChanges.h"
#include "qxmaterial/components/PureComponentData.h"

double PureComponentData::equation100(double T, double A, double B, double C, double D, double E) {
    return qxm::forms::equation100(T, A, B, C, D, E);
}
double PureComponentData::equation100Derivative(double T, double A, double B, double C, double D,
                                                double E) {
    return qxm::forms::equation100Derivative(T, A, B, C, D, E);
}
double PureComponentData::equation101(double T, double A, double B, double C, double D, double E) {
    return qxm::forms::equation101(T, A, B, C, D, E);
}
double PureComponentData::equation101Derivative(double T, double A, double B, double C, double D,
                                                double E) {
    return qxm::forms::equation101Derivative(T, A, B, C, D, E);
}
double PureComponentData::equation114(double T, double Tc, double A, double B, double C, double D) {
    return qxm::forms::equation114(T, Tc, A, B, C, D);
}
double PureComponentData::equation114Derivative(double T, double Tc, double A, double B, double C,
                                                double D) {
    return qxm::forms::equation114Derivative(T, Tc, A, B, C, D);
}
double PureComponentData::equation115(double T, double A, double B, double C, double D, double E) {
    return qxm::forms::equation115(T, A, B, C, D, E);
}
double PureComponentData::equation116(double T, double Tc, double A, double B, double C, double D,
                                      double E) {
    return qxm::forms::equation116(T, Tc, A, B, C, D, E);
}

namespace {

using qxm::correlation::isSet;

// Zero and negative values count as not fixed, so a stored 0 leaves the correlation in charge.
bool isFixed(double value) {
    return value > 0 && isSet(value);
}

}  // namespace

// The inline forms are ready only where a call shows nothing (no message, no atmosphere read).
// The inline heat capacity goes past the last-value cache: it may only where a call shows
// nothing and gives the same value each time (ContinuedPolynomial is ready only there), so
// that no caller can tell.
void PureComponentData::prepareInlineForms() {
    // One counter serves all components. The atomic increment gives each load its own number,
    // starting at 1, even when loads overlap.
    static std::atomic<std::uint64_t> loads{0};
    revision_ = ++loads;
    qxm::ComponentChanges::note();
    using qxm::ContinuedPolynomial;
    using qxm::Dippr101Form;
    using qxm::Dippr105Form;
    using qxm::correlation::kEquation100;
    using qxm::correlation::kEquation101;
    using qxm::correlation::kEquation114;
    using qxm::correlation::kEquation115;
    using qxm::correlation::kEquation116;
    // liquidHeatCapacity treats each selector other than DIPPR 114 as DIPPR 100, so excluding 114
    // leaves exactly the polynomial case.
    const bool heatCapacity = !isFixed(fixedHeatCapacity_) && isSet(cpLiqParam_[0]) &&
                              equationNumber_[EQ_LIQUID_HEAT_CAPACITY] != kEquation114;
    liquidHeatCapacityForm_ = heatCapacity
                                  ? ContinuedPolynomial(cpLiqParam_, cpLiqUOM_, molecularWeight_)
                                  : ContinuedPolynomial();
    // Here DIPPR 101 is the exception and the polynomial the fallback, as in
    // liquidThermalConductivity.
    const bool conductivity = !isFixed(fixedThermalConductivity_) && isSet(kLParam_[0]) &&
                              equationNumber_[EQ_LIQUID_THERMAL_CONDUCTIVITY] != kEquation101;
    liquidConductivityForm_ =
        conductivity ? ContinuedPolynomial(kLParam_, kLUOM_, 1) : ContinuedPolynomial();

    // DIPPR 101 is the fallback for liquid viscosity, so both other selectors are ruled out.
    const double viscositySelector = equationNumber_[EQ_LIQUID_VISCOSITY];
    const bool viscosity = !isFixed(fixedViscosity_) && isSet(muLParam_[0]) &&
                           viscositySelector != kEquation100 && viscositySelector != kEquation115;
    liquidViscosityForm_ = viscosity ? Dippr101Form(muLParam_, muLUOM_, 1) : Dippr101Form();

    const auto& d = liqDensParam_;
    const double densitySelector = equationNumber_[EQ_LIQUID_DENSITY];
    // DIPPR 105 divides by a power of d[1] and divides the temperature by d[2], so neither may be
    // 0.
    const bool density = !isFixed(fixedLiquidDensity_) && isSet(d[0]) &&
                         densitySelector != kEquation100 && densitySelector != kEquation116 &&
                         isSet(d[2]) && d[1] != 0 && d[2] != 0;
    liquidDensityForm_ =
        density ? Dippr105Form(d, liqDensUOM_, molecularWeight_, defaultDensity(nullptr))
                : Dippr105Form();

    const auto& a = antParam_;
    const bool extended = a[4] != 0 || a[5] != 0 || a[6] != 0;
    // A fixed vapour pressure needs only to be set, not positive: a fixed 0 also keeps the form
    // unready, as vaporPressure would return that 0. The plain Antoine equation, with a[4] to a[6]
    // all 0, gets no inline form.
    const bool vaporPressure = !isSet(fixedVaporPressure_) && isSet(a[0]) && isSet(a[1]) &&
                               extended && equationNumber_[EQ_VAPOR_PRESSURE] != kEquation100;
    vaporPressureForm_ =
        vaporPressure ? qxm::ExtendedAntoineForm(a, antUOM_) : qxm::ExtendedAntoineForm();
}
