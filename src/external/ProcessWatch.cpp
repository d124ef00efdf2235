#include "external/ProcessWatch.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>

namespace qxm {
namespace {

// Sleeps until the process behind processFd exits (then sets exited) or stopFd is signalled.
void watch(int processFd, int stopFd, std::atomic<bool>& exited) {
    pollfd entries[] = {{processFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (::poll(entries, 2, -1) < 0 && errno == EINTR) {
    }
    if (entries[0].revents != 0) exited.store(true, std::memory_order_release);
}

// How many times this process is a fork's child: a watch made before a fork has no thread
// in the child, whose copy of it must neither wait for nor signal the parent's.
std::atomic<unsigned> forks{0};

unsigned forksSoFar() {
    static const bool counting = [] {
        ::pthread_atfork(nullptr, nullptr, [] { forks.fetch_add(1); });
        return true;
    }();
    (void)counting;
    return forks.load();
}

// The system call itself: the C library's declaration of it is not usable from C++ here.
int openProcessFd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

ProcessWatch::ProcessWatch(pid_t child)
    : processFd_(openProcessFd(child)), stopFd_(::eventfd(0, EFD_CLOEXEC)), forks_(forksSoFar()) {
    if (processFd_ < 0 || stopFd_ < 0) return;
    // The thread inherits a mask of every signal, so that it never takes one meant for the
    // host's own threads.
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        thread_ = std::make_unique<std::thread>(watch, processFd_, stopFd_, std::ref(exited_));
    } catch (const std::exception&) {
        // No thread to be had: the owner asks the system instead.
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ProcessWatch::~ProcessWatch() {
    if (thread_ && !ownedHere()) {
        (void)thread_.release();  // the parent's thread, not this process's: left alone
        return;
    }
    if (thread_) {
        const std::uint64_t one = 1;
        while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_->join();
    }
    if (processFd_ >= 0) ::close(processFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

bool ProcessWatch::watching() const {
    return thread_ && ownedHere();
}

bool ProcessWatch::ownedHere() const {
    return forks.load(std::memory_order_relaxed) == forks_;
}

}  // namespace qxm
