/*
 * Keeps one store of read-ahead rows per thread while the thread's outermost QueryReadAhead lives.
 * find() drops a read that has gone stale and returns null, and add() starts an empty one under
 * the same key.
 */
#include "qxmaterial/platform/QueryReadAhead.h"

#include <memory>

#include "Connection.h"
#include "ReadAheadRows.h"

namespace qxm {
namespace {

thread_local std::unique_ptr<ReadAheadRows> tActive;

}  // namespace

// A nested object finds tActive set, so it neither replaces the store nor clears it in its
// destructor.
QueryReadAhead::QueryReadAhead() : outermost_(!tActive) {
    if (outermost_) tActive = std::make_unique<ReadAheadRows>();
}

QueryReadAhead::~QueryReadAhead() {
    if (outermost_) tActive.reset();
}

ReadAheadRows* ReadAheadRows::active() {
    return tActive.get();
}

ReadAheadRows::Read* ReadAheadRows::find(const Connection& connection, const std::wstring& source,
                                         int column, bool wholeRows) {
    const auto found = reads_.find({&connection, source, column, wholeRows});
    if (found == reads_.end()) return nullptr;
    const Read& read = found->second;
    // The key holds a bare address, which a later connection may reuse; the weak pointer tells the
    // two apart.
    if (read.connection.lock().get() == &connection && read.changes == connection.changes() &&
        read.state == connection.readingState())
        return &found->second;
    reads_.erase(found);
    return nullptr;
}

ReadAheadRows::Read& ReadAheadRows::add(const Connection& connection, const std::wstring& source,
                                        int column, bool wholeRows) {
    Read& read = reads_[{&connection, source, column, wholeRows}];
    read = Read{connection.weak_from_this(), connection.changes(), connection.readingState(), {}};
    return read;
}

}  // namespace qxm
