#pragma once

#include <mutex>

namespace qxm {

// Loading components (and materials) reads through the record-set singletons, each with one
// current row, and through the connections they share, whose statements are reused: the
// process lets one thread at a time do so. The lock is recursive, so a load may run inside
// another (a component loaded for a material) and a loader may take it around its own use
// of the shared registry of loaded data.
class LoadingLock {
public:
    LoadingLock();

private:
    std::scoped_lock<std::recursive_mutex> lock_;
};

}  // namespace qxm
