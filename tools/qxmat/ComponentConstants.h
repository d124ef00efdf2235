#pragma once

#include "OutputRecord.h"

class PureComponentData;

namespace qxmat {

// The component's constants (molecular weight, critical point, boiling and freezing points,
// acentric factor, heats of formation) as a section "constants" of the record: each in its
// internal unit and, where one reads better, in a user unit too. qxmat component and the web
// server show the same list.
void addConstants(const PureComponentData& d, Record& component);

}  // namespace qxmat
