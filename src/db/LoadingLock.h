#pragma once

namespace qxm {

// Loading components (and materials) reads through the record-set singletons, each with one
// current row, and through the connections they share, whose statements are reused: the
// process lets one thread at a time do so. A load may run inside another (a component
// loaded for a material, every material of a project) and a loader may take the lock around
// its own use of the shared registry of loaded data: only the outermost lock of a thread
// takes the mutex, the inner ones cost a count.
class LoadingLock {
public:
    LoadingLock();
    ~LoadingLock();
    LoadingLock(const LoadingLock&) = delete;
    LoadingLock& operator=(const LoadingLock&) = delete;
};

}  // namespace qxm
