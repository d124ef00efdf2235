#include "external/ProcessWatch.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qxm {
namespace {

// Sleeps until the process behind processFd exits (then sets exited) or stopFd is signalled.
void watch(int processFd, int stopFd, std::atomic<bool>& exited) {
    pollfd entries[] = {{processFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (::poll(entries, 2, -1) < 0 && errno == EINTR) {
    }
    if (entries[0].revents != 0) exited.store(true, std::memory_order_release);
}

// The system call itself: the C library's declaration of it is not usable from C++ here.
int openProcessFd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

ProcessWatch::ProcessWatch(pid_t child)
    : processFd_(openProcessFd(child)), stopFd_(::eventfd(0, EFD_CLOEXEC)) {
    if (processFd_ < 0 || stopFd_ < 0) return;
    // The thread inherits a mask of every signal, so that it never takes one meant for the
    // host's own threads.
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        thread_ = std::thread(watch, processFd_, stopFd_, std::ref(exited_));
    } catch (const std::system_error&) {
        // No thread to be had: the owner asks the system instead.
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ProcessWatch::~ProcessWatch() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    if (processFd_ >= 0) ::close(processFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

}  // namespace qxm
