#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LoginThrottle.h"
#include "SessionStore.h"
#include "WebContext.h"

// Who may write: logins, sessions and the CSRF token of every write.
//
// Login is required for writes when the database is on a server, when the database has any
// user (qxmat users), when the server listens on more than loopback, or when the request
// names another host than a loopback name (it came through a reverse proxy, or from a page
// of another site that resolves a name of its own to this computer). Then a write needs the
// session cookie qxm_session (from POST /api/login) and the header X-CSRF-Token with the
// session's token. Without login, a write still needs X-CSRF-Token, with the server's own
// token that GET /api/info gives (sessionInfo's "csrf"), so that no other site a browser has
// open can write here. --read-only refuses every write, logins included.
// Nothing here calls into the library while the caller holds the library lock: call it
// without.
namespace qxmat::web {

class WebAuth {
public:
    explicit WebAuth(WebContext& context);
    // True when the request may write; otherwise fills the response (401/403 + message).
    bool authorizeWrite(const httplib::Request& request, httplib::Response& response);
    void addRoutes(httplib::Server& server);                            // /api/login, /api/logout
    nlohmann::json sessionInfo(const httplib::Request& request) const;  // user, csrf, loginRequired

private:
    bool loginRequired(const httplib::Request& request) const;
    // True when the database has a user; also when its users cannot be read, so that a
    // failure never opens the door.
    bool anyUser() const;
    std::optional<SessionStore::Session> sessionOf(const httplib::Request& request) const;
    bool userExists(const std::string& user) const;
    void login(const httplib::Request& request, httplib::Response& response);
    void logout(const httplib::Request& request, httplib::Response& response);
    // True when the password is the user's; one check at a time (each takes much memory).
    bool passwordMatches(const std::optional<std::string>& hash, const std::string& password);

    WebContext& context_;
    // Mutable: a session found has its idle time begun again.
    mutable SessionStore sessions_;
    LoginThrottle throttle_;
    std::mutex hashing_;
    std::string dummyHash_;  // checked for unknown users, so that they take as long
    std::string anonymousCsrf_;
};

void addEditRoutes(httplib::Server& server, WebContext& context, WebAuth& auth);  // EditApi

}  // namespace qxmat::web
