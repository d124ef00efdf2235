#include "CorrelationForms.h"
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
