#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "WebContext.h"

// Who may write: logins, sessions and the CSRF token of every write.
// (Placeholder: reads always, writes unless the server is read-only, no login.)
namespace qxmat::web {

class WebAuth {
public:
    explicit WebAuth(WebContext& context);
    // True when the request may write; otherwise fills the response (401/403 + message).
    bool authorizeWrite(const httplib::Request& request, httplib::Response& response);
    void addRoutes(httplib::Server& server);                            // /api/login, /api/logout
    nlohmann::json sessionInfo(const httplib::Request& request) const;  // user, csrf, loginRequired

private:
    WebContext& context_;
};

void addEditRoutes(httplib::Server& server, WebContext& context, WebAuth& auth);  // EditApi

}  // namespace qxmat::web
