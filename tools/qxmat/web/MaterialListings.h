#pragma once

#include <httplib.h>

#include <optional>

#include "WebContext.h"
#include "qxmaterial/db/MaterialDirectory.h"

namespace qxmat::web {

// The materials of the database, read in the call; nothing after a 500 with the engine's
// message when it cannot be read.
std::optional<qxm::MaterialDirectory> materialDirectory(const LibraryCall& call,
                                                        httplib::Response& response);

// The material of the identifier as its master row lists it; nothing after a 404 when there
// is none, or a 500 when the database cannot be read.
std::optional<qxm::MaterialListing> listedMaterial(const LibraryCall& call, long id,
                                                   httplib::Response& response);

}  // namespace qxmat::web
