/*
 * Counts failed logins per user name and per client address in one map and derives from each count
 * the time of the next allowed attempt. A caller asks waitSeconds before it checks a password,
 * then reports the outcome with failed or succeeded.
 */
#include "LoginThrottle.h"

#include <algorithm>

namespace qxmat::web {
namespace {

// Failures that cost no wait: a user who mistypes once or twice is not held up.
constexpr int kFreeFailures = 2;
// Cuts the last doubling, 64 seconds, to a minute.
constexpr std::chrono::seconds kLongestWait{60};
// Failures this long ago are forgotten.
constexpr std::chrono::minutes kMemory{15};

// The prefixes keep a user whose name looks like an address from sharing that address's count.
std::string userKey(const std::string& user) {
    return "user " + user;
}
std::string addressKey(const std::string& address) {
    return "address " + address;
}

// Failures 1 and 2 cost nothing, the 3rd costs 1 second, the 4th 2 and the 8th 32; the 9th gives
// 64, cut to 60. Capping the doublings at 6 also keeps the shift from overflowing.
std::chrono::seconds waitAfter(int failures) {
    if (failures <= kFreeFailures) return std::chrono::seconds(0);
    const int doublings = std::min(failures - kFreeFailures - 1, 6);
    return std::min(std::chrono::seconds(1 << doublings), kLongestWait);
}

}  // namespace

int LoginThrottle::waitSeconds(const std::string& user, const std::string& address) {
    const auto now = Clock::now();
    const std::lock_guard lock(mutex_);
    Clock::duration wait{0};
    // The longer of the two waits counts; one already over is negative and loses to the zero.
    for (const std::string& key : {userKey(user), addressKey(address)})
        if (const auto found = failures_.find(key); found != failures_.end())
            wait = std::max(wait, found->second.nextAllowed - now);
    if (wait <= Clock::duration::zero()) return 0;
    // Rounded up: a client that waits what it is told is let in.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(wait).count());
}

void LoginThrottle::failed(const std::string& user, const std::string& address) {
    const auto now = Clock::now();
    const std::lock_guard lock(mutex_);
    // Done before counting, so a failure after a long pause starts again at 1. It also keeps the
    // map from growing without end.
    forgetOld(now);
    fail(userKey(user), now);
    fail(addressKey(address), now);
}

void LoginThrottle::succeeded(const std::string& user) {
    const std::lock_guard lock(mutex_);
    failures_.erase(userKey(user));
}

void LoginThrottle::fail(const std::string& key, Clock::time_point now) {
    Failures& failures = failures_[key];
    ++failures.count;
    failures.last = now;
    failures.nextAllowed = now + waitAfter(failures.count);
}

void LoginThrottle::forgetOld(Clock::time_point now) {
    std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.last > kMemory; });
}

}  // namespace qxmat::web
