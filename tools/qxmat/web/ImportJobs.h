#pragma once

#include "WebContext.h"

namespace qxmat::web {

// The imports of ChemSep files posted to the server, each running on a thread of its own.
class ImportJobs {
public:
    explicit ImportJobs(WebContext& context);

private:
    WebContext& context_;
};

}  // namespace qxmat::web
