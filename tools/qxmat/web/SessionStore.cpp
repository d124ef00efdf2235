/*
 * Holds the login sessions in one map behind one mutex. A new session's token goes to the caller
 * in clear while the map keeps its hash, so a lookup hashes the token it is given and searches for
 * that. A successful lookup restarts the idle time. Expired entries go when they are looked up or
 * when the next session is created, so no timer is needed.
 */
#include "SessionStore.h"

#include <sodium.h>

#include <stdexcept>

namespace qxmat::web {
namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero, hence the extra character that is dropped again:
    // 32 bytes give 64 digits.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// The key a session is kept under: the token's BLAKE2b hash.
std::string keyOf(const std::string& token) {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return hex(hash, sizeof hash);
}

}  // namespace

SessionStore::SessionStore(std::chrono::seconds idleTimeout) : idleTimeout_(idleTimeout) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::string SessionStore::randomToken() {
    unsigned char bytes[kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

bool SessionStore::sameSecret(const std::string& a, const std::string& b) {
    // sodium_memcmp reads the same number of bytes from both, so the sizes must agree first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

SessionStore::Created SessionStore::create(const std::string& user) {
    Created created{randomToken(), randomToken()};
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex_);
    // forgetExpired takes no lock itself: the caller must hold the mutex, which cannot be locked
    // twice by one thread.
    forgetExpired(now);
    sessions_[keyOf(created.token)] = {{user, created.csrf}, now};
    return created;
}

std::optional<SessionStore::Session> SessionStore::find(const std::string& token) {
    if (token.empty()) return std::nullopt;
    const std::string key = keyOf(token);
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(key);
    if (found == sessions_.end()) return std::nullopt;
    if (now - found->second.lastUsed > idleTimeout_) {
        sessions_.erase(found);
        return std::nullopt;
    }
    found->second.lastUsed = now;
    // Returned as a copy, so the caller holds nothing of the map once the lock is released.
    return found->second.session;
}

void SessionStore::remove(const std::string& token) {
    const std::string key = keyOf(token);
    const std::lock_guard lock(mutex_);
    sessions_.erase(key);
}

void SessionStore::forgetExpired(std::chrono::steady_clock::time_point now) {
    std::erase_if(sessions_,
                  [&](const auto& entry) { return now - entry.second.lastUsed > idleTimeout_; });
}

}  // namespace qxmat::web
