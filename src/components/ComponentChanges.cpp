/*
 * Defines one atomic counter shared program-wide.
 */
#include "qxmaterial/components/ComponentChanges.h"

// Constant-initialized, so it is zero before any dynamic initializer runs.
std::atomic<std::uint64_t> qxm::ComponentChanges::count_{0};
