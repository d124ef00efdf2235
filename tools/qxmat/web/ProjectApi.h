#pragma once

#include <httplib.h>

#include "WebContext.h"

namespace qxmat::web {

// GET /api/materials: the materials of the project folder the server was given, each with
// its present phases and the mole fractions of its components in them.
void addMaterialsRoute(httplib::Server& server, WebContext& context);

}  // namespace qxmat::web
