#pragma once

#include "qxmaterial/export.h"

namespace qxm {

// One operation of several opens (loading a component, a command of the program): while a
// scope lives on a thread, a database file that one open found locked by another process,
// after waiting the busy timeout, is refused at once by every later open of that file on
// the thread, with the same error, so that the operation waits the timeout once and not
// once per record set. Scopes nest; the outermost one ends the memory. Without a scope
// every open waits for itself.
class QXM_API LockWaitScope {
public:
    LockWaitScope();
    ~LockWaitScope();
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;
};

}  // namespace qxm
