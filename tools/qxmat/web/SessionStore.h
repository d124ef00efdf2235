#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// The login sessions of the web server, in memory: each by a random token (32 bytes from
// libsodium, in hex) that the browser keeps in a cookie, with its user and its CSRF token.
// A session not used for the idle time expires. Tokens are kept only as their hashes, so
// that nothing held here would let anyone in.
namespace qxmat::web {

class SessionStore {
public:
    explicit SessionStore(std::chrono::seconds idleTimeout);

    struct Session {
        std::string user;
        std::string csrf;
    };
    struct Created {
        std::string token;  // for the cookie
        std::string csrf;
    };

    Created create(const std::string& user);
    // The session of the token, its idle time begun again; nothing when there is none or it
    // expired.
    std::optional<Session> find(const std::string& token);
    void remove(const std::string& token);

    // 32 random bytes in hex.
    static std::string randomToken();
    // True when the two texts are equal, in a time that does not depend on where they differ.
    static bool sameSecret(const std::string& a, const std::string& b);

private:
    struct Entry {
        Session session;
        std::chrono::steady_clock::time_point lastUsed;
    };
    void forgetExpired(std::chrono::steady_clock::time_point now);

    std::chrono::seconds idleTimeout_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> sessions_;  // by the hash of the token
};

}  // namespace qxmat::web
