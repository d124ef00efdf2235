#pragma once

// The ambient conditions moved to the bottom layer; this path stays for the hosts that
// include it.
#include "qxmaterial/core/CAmbientConditions.h"
