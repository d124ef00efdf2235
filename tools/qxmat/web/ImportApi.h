#pragma once

#include <httplib.h>

#include "ImportJobs.h"
#include "WebAuth.h"
#include "WebContext.h"

namespace qxmat::web {

// POST /api/import (a ChemSep file as the raw body) and GET /api/import/{job}.
void addImportRoutes(httplib::Server& server, WebContext& context, WebAuth& auth, ImportJobs& jobs);

}  // namespace qxmat::web
