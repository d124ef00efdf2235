#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// Failed logins slowed: after a few failures for one user name, or from one client address,
// the next attempt must wait, twice as long after each further failure, up to a minute.
// Attempts that must wait are refused at once (the server answers 429 with Retry-After), so
// that waiting holds no worker and no lock.
namespace qxmat::web {

class LoginThrottle {
public:
    // Whole seconds to wait before the user may try again from the address; 0: now.
    int waitSeconds(const std::string& user, const std::string& address);
    void failed(const std::string& user, const std::string& address);
    // Forgets the user's failures (not the address's: one good login must not let an address
    // go on guessing at others).
    void succeeded(const std::string& user);

private:
    using Clock = std::chrono::steady_clock;
    struct Failures {
        int count = 0;
        Clock::time_point last;
        Clock::time_point nextAllowed;
    };
    void fail(const std::string& key, Clock::time_point now);
    void forgetOld(Clock::time_point now);

    std::mutex mutex_;
    std::unordered_map<std::string, Failures> failures_;
};

}  // namespace qxmat::web
