#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <thread>

namespace qxm {

// Watches a child process from a thread of its own that sleeps until the child exits, so
// that asking whether it has exited is a load from memory, not a system call: the check
// every new bridge object makes before it uses the server. The child is not reaped here.
// Where the system cannot watch (no process file descriptors, no thread), and in a process
// forked from the one that made the watch (which has no such thread), watching() is false
// and the owner asks the system itself.
class ProcessWatch {
public:
    explicit ProcessWatch(pid_t child);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    bool watching() const;
    // False in a process forked from the one that made the watch: the child is not its.
    bool ownedHere() const;
    // Whether the child has exited as far as the watch has seen; a child that has exited
    // a moment ago may still read as running.
    bool exited() const { return exited_.load(std::memory_order_acquire); }

private:
    int processFd_ = -1;
    int stopFd_ = -1;  // an event that ends the watch without the child's exit
    unsigned forks_;   // the forks this process had gone through when the watch began
    std::atomic<bool> exited_{false};
    std::unique_ptr<std::thread> thread_;
};

}  // namespace qxm
