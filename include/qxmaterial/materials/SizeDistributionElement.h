#pragma once

#include "qxmaterial/platform/NotSet.h"

// One interval of a particle size distribution: limits in metres (1e35 when not set) and
// the mass fraction of the phase that falls in the interval.
struct SizeDistributionElement {
    double lowerLimit = qxm::kNotSet;
    double upperLimit = qxm::kNotSet;
    double massFraction = 0;
};
