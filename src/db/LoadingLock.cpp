#include "LoadingLock.h"

#include <mutex>

namespace qxm {
namespace {

std::mutex& loadingMutex() {
    static std::mutex mutex;
    return mutex;
}

// How many loading locks this thread holds.
thread_local int tHeld = 0;

}  // namespace

LoadingLock::LoadingLock() {
    if (tHeld == 0) loadingMutex().lock();
    ++tHeld;
}

LoadingLock::~LoadingLock() {
    if (--tHeld == 0) loadingMutex().unlock();
}

}  // namespace qxm
