/*
 * Decides whether a request may change the database, and runs the login and logout that give a
 * browser its session. A write passes authorizeWrite, which checks read-only mode, then the
 * session and its user where a login is needed, then the CSRF token. Login goes through the
 * throttle, reads the stored hash, checks the password and only then creates a session, whose
 * token travels in the cookie while its CSRF token goes back in the JSON. Requests share the
 * session store, the throttle and the dummy hash. Helpers that read the users take the library
 * lock themselves, so callers must not hold it.
 */
#include "WebAuth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "JsonResponses.h"
#include "UserStore.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat::web {
namespace {

constexpr std::string_view kCookie = "qxm_session";
constexpr const char* kCsrfHeader = "X-CSRF-Token";

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which bytes above 127 become where plain char is signed.
std::string lowerAscii(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The value of the request's cookie of that name; empty when it has none.
std::string cookieValue(const httplib::Request& request, std::string_view name) {
    const std::string header = request.get_header_value("Cookie");
    std::string_view rest = header;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view part = trimmed(rest.substr(0, end));
        // The size test keeps part[name.size()] in range, and the '=' test keeps a longer name
        // from matching: "a=1; qxm_session=xyz" gives "xyz" from its second part, while
        // "qxm_session2=xyz" is passed over.
        if (part.size() > name.size() && part.starts_with(name) && part[name.size()] == '=')
            return std::string(part.substr(name.size() + 1));
        // Without a further ';' the rest becomes empty, which ends the loop; npos + 1 would wrap
        // to 0 and read the same part forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return {};
}

// True when the request names this computer by a loopback name (localhost, 127.x.y.z,
// [::1]), as a page opened on this computer does; one through a reverse proxy names the
// proxy's host, and a page of another site that resolves a name of its own to this computer
// names that.
bool addressedToLoopback(const httplib::Request& request) {
    const std::string header = lowerAscii(request.get_header_value("Host"));
    if (header.empty()) return true;  // not from a browser: they always name the host
    // Cuts off the port: "localhost:8080" becomes "localhost". A bracketed IPv6 address has colons
    // of its own, so it is cut after the bracket: "[::1]:8080" becomes "[::1]".
    const std::string host = header.starts_with('[') ? header.substr(0, header.find(']') + 1)
                                                     : header.substr(0, header.find(':'));
    if (host == "localhost" || host == "[::1]") return true;
    // Digits and dots alone are accepted, because a name such as "127.example.com" also starts
    // with "127." and may resolve to any address.
    return host.starts_with("127.") && std::ranges::all_of(host, [](char c) {
               return c == '.' || std::isdigit(static_cast<unsigned char>(c));
           });
}

// The session cookie: unreadable to scripts, never sent by other sites' requests, and over
// HTTPS only when a proxy says the browser came that way.
std::string sessionCookie(const httplib::Request& request, const std::string& token, bool expired) {
    std::string cookie = fmt::format("{}={}; HttpOnly; SameSite=Strict; Path=/", kCookie, token);
    if (expired) cookie += "; Max-Age=0";
    if (lowerAscii(request.get_header_value("X-Forwarded-Proto")) == "https") cookie += "; Secure";
    return cookie;
}

bool csrfMatches(const httplib::Request& request, const std::string& expected) {
    return SessionStore::sameSecret(request.get_header_value(kCsrfHeader), expected);
}

}  // namespace

WebAuth::WebAuth(WebContext& context)
    : context_(context),
      sessions_(std::chrono::seconds(context.options().sessionTimeoutSeconds)),
      anonymousCsrf_(SessionStore::randomToken()) {}

// The cheap tests come first: anyUser, which takes the library lock and reads the database, runs
// only when none of them has already called for a login.
bool WebAuth::loginRequired(const httplib::Request& request) const {
    return context_.engine() == Engine::Postgresql || !context_.loopbackOnly() ||
           !addressedToLoopback(request) || anyUser();
}

bool WebAuth::anyUser() const {
    const LibraryCall call(context_);
    try {
        return UserStore(context_.libraryName()).anyUser();
    } catch (const std::exception&) {
        return true;  // users that cannot be read may not be passed by
    }
}

// A failed read counts as no such user, the opposite answer to anyUser's, because here it is false
// that refuses the write.
bool WebAuth::userExists(const std::string& user) const {
    const LibraryCall call(context_);
    try {
        return UserStore(context_.libraryName()).passwordHash(user).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<SessionStore::Session> WebAuth::sessionOf(const httplib::Request& request) const {
    return sessions_.find(cookieValue(request, kCookie));
}

bool WebAuth::authorizeWrite(const httplib::Request& request, httplib::Response& response) {
    if (context_.options().readOnly) {
        sendError(response, 403, "the server is read-only");
        return false;
    }
    const std::optional<SessionStore::Session> session = sessionOf(request);
    if (loginRequired(request)) {
        if (!session) {
            sendError(response, 401,
                      anyUser() ? "log in to make changes (POST /api/login)"
                                : "no user may make changes yet: add one with qxmat users add "
                                  "NAME --db DATABASE");
            return false;
        }
        // A session can outlast its user, so the database is asked again at the write: a user
        // removed after logging in loses the session here rather than when it expires.
        if (!userExists(session->user)) {
            sessions_.remove(cookieValue(request, kCookie));
            sendError(
                response, 401,
                fmt::format("user {} may no longer make changes: log in again", session->user));
            return false;
        }
    }
    // Where there is a session its own token is expected, even if no login is required; the
    // server's shared token counts only without one.
    if (!csrfMatches(request, session ? session->csrf : anonymousCsrf_)) {
        sendError(response, 403,
                  fmt::format("the request has no valid CSRF token: send the header {} with the "
                              "token GET /api/info gives",
                              kCsrfHeader));
        return false;
    }
    return true;
}

// Gives the token authorizeWrite will expect of the same request, so the two choices must stay in
// step. Without a session, csrf stays null when a login is needed or the server is read-only, as
// no token would let the write through.
nlohmann::json WebAuth::sessionInfo(const httplib::Request& request) const {
    const bool required = loginRequired(request);
    nlohmann::json info = {{"loginRequired", required}, {"user", nullptr}, {"csrf", nullptr}};
    if (const auto session = sessionOf(request)) {
        info["user"] = session->user;
        info["csrf"] = session->csrf;
    } else if (!required && !context_.options().readOnly) {
        info["csrf"] = anonymousCsrf_;
    }
    return info;
}

bool WebAuth::passwordMatches(const std::optional<std::string>& hash, const std::string& password) {
    // The lock also guards dummyHash_, which the first unknown user fills and later ones reuse.
    const std::lock_guard lock(hashing_);
    if (hash) return UserStore::verifyPassword(*hash, password);
    if (dummyHash_.empty()) dummyHash_ = UserStore::hashPassword(SessionStore::randomToken());
    UserStore::verifyPassword(dummyHash_, password);
    return false;
}

void WebAuth::login(const httplib::Request& request, httplib::Response& response) {
    if (context_.options().readOnly) return sendError(response, 403, "the server is read-only");
    const auto body = jsonBody(request, response);
    if (!body) return;
    const auto user = body->find("user");
    const auto password = body->find("password");
    if (user == body->end() || !user->is_string() || password == body->end() ||
        !password->is_string())
        return sendError(response, 400, "give the user and the password, each as a text");
    const std::string name = user->get<std::string>();
    // A name no user can have is not kept by the throttle: only the address's failures count.
    const std::string counted = UserStore::nameProblem(name) ? std::string() : name;
    // Asked before the hash is read or checked, so a throttled client costs neither a database
    // read nor the memory and time of a password check.
    if (const int wait = throttle_.waitSeconds(counted, request.remote_addr); wait > 0) {
        response.set_header("Retry-After", std::to_string(wait));
        return sendError(response, 429,
                         fmt::format("too many failed logins: try again in {} s", wait));
    }
    std::optional<std::string> hash;
    // This block ends the LibraryCall before passwordMatches, so that slow hashing does not hold
    // up other requests waiting for the library. A name that nameProblem rejects skips the read
    // and, with no hash, is handled like an unknown user.
    if (counted.size()) {
        const LibraryCall call(context_);
        try {
            hash = UserStore(context_.libraryName()).passwordHash(name);
        } catch (const qxm::DbError& error) {
            return sendError(
                response, 500,
                fmt::format("the users cannot be read: {}", qxm::toUtf8(error.text())));
        }
    }
    if (!passwordMatches(hash, password->get<std::string>())) {
        throttle_.failed(counted, request.remote_addr);
        return sendError(response, 401, "wrong user name or password");
    }
    // Here name equals counted: a match needs a stored hash, which is read only for a name that
    // nameProblem accepts.
    throttle_.succeeded(name);
    // A new session each login: a token the browser held before is of no more use.
    sessions_.remove(cookieValue(request, kCookie));
    const SessionStore::Created created = sessions_.create(name);
    response.set_header("Set-Cookie", sessionCookie(request, created.token, false));
    // The body carries the session's CSRF token, which no cache may keep.
    response.set_header("Cache-Control", "no-store");
    sendJson(response, {{"user", name}, {"csrf", created.csrf}});
}

void WebAuth::logout(const httplib::Request& request, httplib::Response& response) {
    if (context_.options().readOnly) return sendError(response, 403, "the server is read-only");
    const std::string token = cookieValue(request, kCookie);
    // Only a live session asks for the CSRF token, as without one there is nothing to end. The
    // cookie is cleared in both cases, so a second logout succeeds too.
    if (const auto session = sessions_.find(token)) {
        if (!csrfMatches(request, session->csrf))
            return sendError(response, 403,
                             fmt::format("the request has no valid CSRF token: send the header "
                                         "{} with the token of the login",
                                         kCsrfHeader));
        sessions_.remove(token);
    }
    response.set_header("Set-Cookie", sessionCookie(request, "", true));
    sendJson(response, {{"user", nullptr}});
}

// The handlers keep the this pointer, so the object must stay in place for as long as the server
// can call them.
void WebAuth::addRoutes(httplib::Server& server) {
    server.Post("/api/login", [this](const httplib::Request& request, httplib::Response& response) {
        login(request, response);
    });
    server.Post("/api/logout", [this](const httplib::Request& request,
                                      httplib::Response& response) { logout(request, response); });
}

}  // namespace qxmat::web
