// The fitted forms that are carried along their tangent past the ends of their range.

#include "CorrelationSupport.h"
#include "qxmaterial/components/PureComponentData.h"

using qxm::correlation::continuedLinearly;

double PureComponentData::continuedEquation100(double t, const std::array<double, 7>& p) {
    return continuedLinearly(
        t, p[5], p[6], [&](double x) { return equation100(x, p[0], p[1], p[2], p[3], p[4]); },
        [&](double x) { return equation100Derivative(x, p[0], p[1], p[2], p[3], p[4]); });
}

double PureComponentData::continuedEquation101(double t, const std::array<double, 7>& p) {
    return continuedLinearly(
        t, p[5], p[6], [&](double x) { return equation101(x, p[0], p[1], p[2], p[3], p[4]); },
        [&](double x) { return equation101Derivative(x, p[0], p[1], p[2], p[3], p[4]); });
}
