#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>

namespace qxm {

// Watches a child process from a thread of its own that sleeps until the child exits, so
// that asking whether it has exited is a load from memory, not a system call: the check
// every new bridge object makes before it uses the server. The child is not reaped here.
// Where the system cannot watch (no process file descriptors), watching() is false and the
// owner asks the system itself.
class ProcessWatch {
public:
    explicit ProcessWatch(pid_t child);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    bool watching() const { return thread_.joinable(); }
    // Whether the child has exited as far as the watch has seen; a child that has exited
    // a moment ago may still read as running.
    bool exited() const { return exited_.load(std::memory_order_acquire); }

private:
    int processFd_ = -1;
    int stopFd_ = -1;  // an event that ends the watch without the child's exit
    std::atomic<bool> exited_{false};
    std::thread thread_;
};

}  // namespace qxm
