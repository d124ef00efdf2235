#include "LoadingLock.h"

namespace qxm {
namespace {

std::recursive_mutex& loadingMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

LoadingLock::LoadingLock() : lock_(loadingMutex()) {}

}  // namespace qxm
