#include "qxmaterial/platform/LockWaitScope.h"

#include <map>

#include "LockedFiles.h"

namespace qxm {
namespace {

struct ThreadScope {
    int depth = 0;
    std::map<FileId, DbError> locked;
};

ThreadScope& threadScope() {
    thread_local ThreadScope scope;
    return scope;
}

}  // namespace

LockWaitScope::LockWaitScope() {
    ++threadScope().depth;
}

LockWaitScope::~LockWaitScope() {
    ThreadScope& scope = threadScope();
    if (--scope.depth == 0) scope.locked.clear();
}

std::optional<DbError> lockedFiles::refusal(const FileId& file) {
    const ThreadScope& scope = threadScope();
    const auto found = scope.locked.find(file);
    if (found == scope.locked.end()) return std::nullopt;
    return found->second;
}

void lockedFiles::remember(const FileId& file, const DbError& error) {
    ThreadScope& scope = threadScope();
    if (scope.depth > 0) scope.locked.insert_or_assign(file, error);
}

}  // namespace qxm
