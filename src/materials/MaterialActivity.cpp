// Activity coefficients and Henry's constants of a material's phases: set directly by the
// host, or requested from the external property system.
#include "materials/MaterialActivityRequests.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/NotSet.h"

// A value that is no phase gives kNotSet and not 0, so that the caller can tell it from a
// coefficient.
double Material::getActivityCoefficient(PHASE ph, const PureComponent& component) const {
    return qxm::isPhase(ph) ? mixture(ph).getActivityCoefficient(component) : qxm::kNotSet;
}

double Material::getHenrysConstant(PHASE ph, const PureComponent& component) const {
    return qxm::isPhase(ph) ? mixture(ph).getHenrysConstant(component) : qxm::kNotSet;
}

// Stores the value in the phase's mixture; a value that is no phase is ignored.
void Material::setActivityCoefficient(PHASE ph, const PureComponent& component, double value) {
    if (qxm::isPhase(ph)) phase(ph).getMixture()->setActivityCoefficient(component, value);
}

void Material::setHenrysConstant(PHASE ph, const PureComponent& component, double value) {
    if (qxm::isPhase(ph)) phase(ph).getMixture()->setHenrysConstant(component, value);
}

// Can change more than coefficients: when the answer holds a first liquid with a share, the phase
// is rebuilt in that liquid's proportions, while the phase fractions are put back. An answer with
// too few values leaves the phase untouched.
void Material::setActivityCoefficient(PHASE ph, const std::wstring& package, const Array<long>& ids,
                                      const std::wstring& propertySpec, int afterFlash) {
    qxm::MaterialActivityRequests(*this).requestActivityCoefficients(ph, package, ids, propertySpec,
                                                                     afterFlash);
}

// A property specification of "IDEAL" or an empty phase changes nothing. A calculated constant is
// pressure times fugacity coefficient, so 100000 Pa and 1.5 give 150000; without a calculation the
// liquid's vapor pressure is stored.
void Material::setHenrysConstant(PHASE ph, const std::wstring& package, const Array<long>& ids,
                                 const std::wstring& henrySet, const std::wstring& propertySpec) {
    qxm::MaterialActivityRequests(*this).requestHenrysConstants(ph, package, ids, henrySet,
                                                                propertySpec);
}
