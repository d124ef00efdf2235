#pragma once

#include "db/PropertyRowTable.h"
#include "qxmaterial/components/PureComponentData.h"

namespace qxm {

// The property rows of a pure component: every identifier PureComponentData reads, the member
// it fills, its conversion, and its default or fallback, in loading order. Its defaults are
// the library's one table of component defaults.
class PureComponentProperties {
public:
    static const PropertyRowTable<PureComponentData>& table();
};

}  // namespace qxm
