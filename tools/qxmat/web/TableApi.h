#pragma once

#include <httplib.h>

#include "WebContext.h"

namespace qxmat::web {

// GET /api/components/{id}/table: one property of a pure component over a temperature range,
// each value with the kind of its source, and the property's fitted range.
void addTableRoute(httplib::Server& server, WebContext& context);

}  // namespace qxmat::web
