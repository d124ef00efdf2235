#pragma once

#include <httplib.h>

#include "WebContext.h"

namespace qxmat::web {

// GET /api/convert?value=V&from=UNIT&to=UNIT -> {"value", "unit"}: a value shown in another
// unit of the same quantity (the page's display units), by the library's own conversions.
// 400 with a message for a missing or bad parameter, an unknown unit (with the closest
// spellings) or units of two quantities.
void addConvertRoute(httplib::Server& server, WebContext& context);

}  // namespace qxmat::web
