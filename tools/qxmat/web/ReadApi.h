#pragma once

#include <httplib.h>

#include "WebAuth.h"
#include "WebContext.h"

namespace qxmat::web {

// The read side of the API: info, components, one component, property tables, units and
// the project's materials.
void addReadRoutes(httplib::Server& server, WebContext& context, WebAuth& auth);

}  // namespace qxmat::web
