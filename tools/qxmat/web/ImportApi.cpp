#include "ImportApi.h"

namespace qxmat::web {

void addImportRoutes(httplib::Server&, WebContext&, WebAuth&, ImportJobs&) {}

}  // namespace qxmat::web
