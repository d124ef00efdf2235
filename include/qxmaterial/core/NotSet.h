#pragma once

// The not-set markers belong to the database layer; this path stays for the hosts that
// include it.
#include "qxmaterial/platform/NotSet.h"
