#pragma once

// The project context moved to the bottom layer; this path stays for the hosts that include it.
#include "qxmaterial/core/ProjectContext.h"
