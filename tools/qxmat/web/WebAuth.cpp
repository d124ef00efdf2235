#include "WebAuth.h"

#include "JsonResponses.h"

namespace qxmat::web {

WebAuth::WebAuth(WebContext& context) : context_(context) {}

bool WebAuth::authorizeWrite(const httplib::Request&, httplib::Response& response) {
    if (!context_.options().readOnly) return true;
    sendError(response, 403, "the server is read-only");
    return false;
}

void WebAuth::addRoutes(httplib::Server&) {}

nlohmann::json WebAuth::sessionInfo(const httplib::Request&) const {
    return {{"loginRequired", false}, {"user", nullptr}, {"csrf", nullptr}};
}

void addEditRoutes(httplib::Server&, WebContext&, WebAuth&) {}

}  // namespace qxmat::web
