#pragma once

#include <string>

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

// Converts a value in a user unit to the internal unit of its dimension (amounts on a
// molar basis). mw is the molecular weight in kg/kmol, density the molar density in
// kmol/m3; pass 1 (or 0) for a quantity that needs neither. The not-set value 1e35 passes
// through; an unknown unit is shown as a message and the value comes back unconverted.
// Both conversions may be called from any number of threads at once.
QXM_API double UserToInternal(const std::wstring& unit, double value, double mw, double density);

// The inverse conversion. The not-set value 1e35 and an unknown unit give 0.
QXM_API double InternalToUser(const std::wstring& unit, double value, double mw, double density);
