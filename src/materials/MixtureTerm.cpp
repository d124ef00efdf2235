/*
 * Gathers a mixture entry's fractions, constants and liquid forms into one term, along with the
 * data pointer and revision by which the term can later tell whether its copies still hold.
 */
#include "materials/MixtureTerm.h"

#include "qxmaterial/platform/NotSet.h"

namespace {

qxm::RackettConstants rackettConstantsOf(const PureComponent& c) {
    qxm::RackettConstants r;
    r.criticalVolume = c.getCriticalMolarVolume();
    r.criticalPressure = c.getCriticalPressure();
    r.criticalTemperature = c.getCriticalTemperature();
    r.compressibility = c.getRackettCriticalCompressibility();
    r.present = !qxm::isNotSet(r.criticalVolume) && !qxm::isNotSet(r.criticalPressure) &&
                !qxm::isNotSet(r.compressibility);
    return r;
}

}  // namespace

// Members are initialised in the order the struct declares them, and later ones read earlier ones:
// massWeight needs molecularWeight, the forms need data. Reordering the declarations could read
// unset values. A component without data gets revision 0 and default forms.
qxm::MixtureTerm::MixtureTerm(const Composition& of, double meanMolecularWeight)
    : entry(&of),
      component(of.getComponent()),
      moleFraction(of.getMoleFraction()),
      molecularWeight(component->getMolecularWeight()),
      massWeight(meanMolecularWeight == 0 ? 0
                                          : molecularWeight * moleFraction / meanMolecularWeight),
      rackett(rackettConstantsOf(*component)),
      data(component->data_),
      revision(data ? data->revision_ : 0),
      heatCapacity(data ? data->liquidHeatCapacityForm_ : ContinuedPolynomial()),
      conductivity(data ? data->liquidConductivityForm_ : ContinuedPolynomial()),
      viscosity(data ? data->liquidViscosityForm_ : Dippr101Form()),
      density(data ? data->liquidDensityForm_ : Dippr105Form()) {}

std::vector<qxm::MixtureTerm> qxm::termsOf(const Array<Composition*>& entries,
                                           double meanMolecularWeight) {
    std::vector<MixtureTerm> terms;
    terms.reserve(static_cast<std::size_t>(entries.getSize()));
    // Each term keeps its entry's address, so the entries must outlive the returned terms.
    for (const Composition* entry : entries) terms.emplace_back(*entry, meanMolecularWeight);
    return terms;
}
