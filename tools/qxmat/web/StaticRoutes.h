#pragma once

#include <httplib.h>

namespace qxmat::web {

// GET / (the page) and GET /assets/<file> (its scripts, styles and the charting library),
// from the files built into the program: nothing is read from the disk or fetched elsewhere.
void addStaticRoutes(httplib::Server& server);

}  // namespace qxmat::web
