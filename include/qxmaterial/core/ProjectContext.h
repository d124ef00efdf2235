#pragma once

#include <string>

#include "qxmaterial/export.h"

namespace qxm {
class Database;

// The standard atmosphere, Pa: the atmospheric pressure of gauge units without a host.
inline constexpr double kStandardAtmosphere = 101325.0;
}  // namespace qxm

// Where the record sets find the project's databases: inside the host application its
// registered context, otherwise the connection manager.

// The open project database, or null.
QXM_API qxm::Database* currentProjectDB();
// The materials database path, or the empty string.
QXM_API std::wstring currentMaterialsDBPath();
// The open database of a step, or null.
QXM_API qxm::Database* currentStepDB(unsigned int stepID);
// Atmospheric pressure in Pa for gauge units: the host's value, 101325 without a host.
QXM_API double currentAtmosphericPressure();
