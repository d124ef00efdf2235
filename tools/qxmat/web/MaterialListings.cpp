/*
 * Looks materials up for the request handlers and writes the error response itself when that
 * fails, so a handler that gets nothing only has to return. Both functions take the caller's
 * LibraryCall, which ties the reading to a call in progress and supplies the engine's message.
 */
#include "MaterialListings.h"

#include <fmt/format.h>

#include <algorithm>

#include "JsonResponses.h"

namespace qxmat::web {

std::optional<qxm::MaterialDirectory> materialDirectory(const LibraryCall& call,
                                                        httplib::Response& response) {
    qxm::MaterialDirectory directory;
    if (directory.readable()) return directory;
    sendError(response, 500, call.messageText("the materials database cannot be read"));
    return std::nullopt;
}

std::optional<qxm::MaterialListing> listedMaterial(const LibraryCall& call, long id,
                                                   httplib::Response& response) {
    const auto directory = materialDirectory(call, response);
    // The response already holds the 500 here and must not be overwritten with a 404.
    if (!directory) return std::nullopt;
    const auto& all = directory->materials();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [id](const qxm::MaterialListing& m) { return m.id == id; });
    // Returned as a copy, because the list belongs to the local directory and ends with it.
    if (found != all.end()) return *found;
    sendError(response, 404, fmt::format("no material {}", id));
    return std::nullopt;
}

}  // namespace qxmat::web
