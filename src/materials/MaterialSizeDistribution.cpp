// The particle size distributions of a material's phases: access, normalisation and the
// merge of a distribution into a phase's own.
#include <algorithm>
#include <cmath>
#include <vector>

#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

using Distribution = Array<SizeDistributionElement>;

// The smallest lower limit (1e35 for none) and the largest upper limit (-1 for none).
double lowestLimit(const Distribution& d) {
    double lowest = qxm::kNotSet;
    for (const SizeDistributionElement& e : d) lowest = std::min(lowest, e.lowerLimit);
    return lowest;
}

double highestLimit(const Distribution& d) {
    double highest = -1;
    for (const SizeDistributionElement& e : d) highest = std::max(highest, e.upperLimit);
    return highest;
}

// The boundaries of the merged grid: the smallest lower limit, then every distinct upper
// limit in ascending order; an upper limit that is not set never becomes one.
std::vector<double> gridBoundaries(const Distribution& all) {
    std::vector<double> boundaries{lowestLimit(all)};
    double last = -1;
    for (int pass = 0; pass < all.getSize(); ++pass) {
        double next = qxm::kNotSet;
        bool found = false;
        for (const SizeDistributionElement& e : all) {
            if (e.upperLimit > last && (!found || e.upperLimit < next)) {
                next = e.upperLimit;
                found = true;
            }
        }
        if (!found || qxm::isNotSet(next)) break;
        boundaries.push_back(next);
        last = next;
    }
    return boundaries;
}

// The part of an element's mass in [lo, hi] when the element covers it; an element without
// a positive width spreads nothing.
double massIn(const SizeDistributionElement& e, double lo, double hi) {
    const double width = e.upperLimit - e.lowerLimit;
    if (!(width > 0) || e.lowerLimit > lo || hi > e.upperLimit) return 0;
    return e.massFraction * (hi - lo) / width;
}

}  // namespace

Array<SizeDistributionElement> Material::getPhaseSizeDistribution(PHASE ph) const {
    return qxm::isPhase(ph) ? phase(ph).getSizeDistribution() : Distribution();
}

void Material::setPhaseSizeDistribution(PHASE ph, const Distribution& distribution) {
    if (qxm::isPhase(ph)) phase(ph).setSizeDistribution(distribution);
}

void Material::normalizeSizeDistribution(Distribution& distribution) {
    double sum = 0;
    for (const SizeDistributionElement& e : distribution) sum += e.massFraction;
    // Nothing to scale by: the list stays as it is.
    if (sum == 0 || !std::isfinite(sum)) return;
    for (SizeDistributionElement& e : distribution) e.massFraction /= sum;
}

void Material::normalizePhaseSizeDistribution(PHASE ph) {
    if (!qxm::isPhase(ph)) return;
    Distribution distribution = getPhaseSizeDistribution(ph);
    normalizeSizeDistribution(distribution);
    setPhaseSizeDistribution(ph, distribution);
}

void Material::normalizeAllPhaseSizeDistribution() {
    for (PHASE ph : {VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2})
        normalizePhaseSizeDistribution(ph);
}

Distribution Material::identifyImplicitSizeDistribution(const Distribution& a,
                                                        const Distribution& b) {
    const double lowA = lowestLimit(a), highA = highestLimit(a);
    const double lowB = lowestLimit(b), highB = highestLimit(b);
    Distribution gap;
    if (lowB > highA)
        gap.add({highA, lowB, 0});  // b lies above a
    else if (highB < lowA)
        gap.add({highB, lowA, 0});  // b lies below a
    return gap;
}

void Material::updatePhaseSizeDistribution(PHASE ph, const Distribution& incoming) {
    if (!qxm::isPhase(ph)) return;
    const Distribution existing = getPhaseSizeDistribution(ph);
    Distribution all = incoming;
    for (const SizeDistributionElement& e : existing) all.add(e);
    if (existing.getSize() > 0 && incoming.getSize() > 0)
        for (const SizeDistributionElement& e :
             identifyImplicitSizeDistribution(existing, incoming))
            all.add(e);
    if (all.getSize() == 0) return;

    const std::vector<double> boundaries = gridBoundaries(all);
    Distribution merged;
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        const double lo = boundaries[i - 1], hi = boundaries[i];
        double mass = 0;
        for (const SizeDistributionElement& e : existing) mass += massIn(e, lo, hi);
        for (const SizeDistributionElement& e : incoming) mass += massIn(e, lo, hi);
        merged.add({lo, hi, mass});
    }
    setPhaseSizeDistribution(ph, merged);
}
