#include "StaticRoutes.h"

#include "JsonResponses.h"
#include "WebAssets.h"

namespace qxmat::web {
namespace {

void sendAsset(std::string_view name, httplib::Response& response) {
    // Only the names built in are found: no path of the request ever reaches the disk.
    const std::optional<Asset> asset = findAsset(name);
    if (!asset) return sendError(response, 404, "no such file");
    response.set_content(asset->body.data(), asset->body.size(), std::string(asset->contentType));
    response.set_header("X-Content-Type-Options", "nosniff");
    // The page runs only its own files (no inline script or style, nothing from elsewhere),
    // and no other site may frame it.
    response.set_header("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'");
}

}  // namespace

void addStaticRoutes(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        sendAsset("index.html", response);
    });
    server.Get(R"(/assets/(.+))", [](const httplib::Request& request, httplib::Response& response) {
        sendAsset(request.matches[1].str(), response);
    });
}

}  // namespace qxmat::web
