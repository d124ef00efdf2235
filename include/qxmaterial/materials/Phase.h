#pragma once

// The phases moved to the bottom layer; this path stays for the hosts that include it.
#include "qxmaterial/core/Phase.h"
