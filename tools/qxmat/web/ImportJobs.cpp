#include "ImportJobs.h"

namespace qxmat::web {

ImportJobs::ImportJobs(WebContext& context) : context_(context) {}

}  // namespace qxmat::web
