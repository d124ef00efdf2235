#include "CorrelationForms.h"
#include "CorrelationSupport.h"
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

bool isFixed(double value) {
    return value > 0 && isSet(value);
}

}  // namespace

// The inline heat capacity goes past the last-value cache: it may only where a call shows
// nothing and gives the same value each time (ContinuedPolynomial is ready only there), so
// that no caller can tell.
void PureComponentData::prepareInlineForms() {
    using qxm::ContinuedPolynomial;
    using qxm::correlation::kEquation101;
    using qxm::correlation::kEquation114;
    const bool heatCapacity = !isFixed(fixedHeatCapacity_) && isSet(cpLiqParam_[0]) &&
                              equationNumber_[EQ_LIQUID_HEAT_CAPACITY] != kEquation114;
    liquidHeatCapacityForm_ = heatCapacity
                                  ? ContinuedPolynomial(cpLiqParam_, cpLiqUOM_, molecularWeight_)
                                  : ContinuedPolynomial();
    const bool conductivity = !isFixed(fixedThermalConductivity_) && isSet(kLParam_[0]) &&
                              equationNumber_[EQ_LIQUID_THERMAL_CONDUCTIVITY] != kEquation101;
    liquidConductivityForm_ =
        conductivity ? ContinuedPolynomial(kLParam_, kLUOM_, 1) : ContinuedPolynomial();
}
