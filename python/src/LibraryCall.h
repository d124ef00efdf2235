#pragma once

#include <pybind11/pybind11.h>

#include <mutex>
#include <string>

#include "qxmaterial/platform/MessageBox.h"

namespace qxmpy {

// The library's registry, record sets and message handler are process-wide and not made for
// two threads at once, while Python threads run freely whenever the interpreter lock is
// released: every call into the library holds this lock. A thread that holds it never waits
// for the interpreter lock (a call that released the interpreter lock lets this one go first),
// so the two locks cannot wait on each other. Recursive: a handle let go inside a call takes
// it again.
std::recursive_mutex& libraryMutex();

// One call into the library: holds the library lock and records the messages the library
// shows meanwhile, which would otherwise go to standard error where no Python caller sees
// them.
class LibraryCall {
public:
    LibraryCall() : lock_(libraryMutex()) {}
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;

    // The messages shown so far, one a line; empty when there were none.
    std::string messages() const;

    // Throws Error (a pybind11 exception type) with the messages shown so far, if any.
    template <class Error>
    void failOnMessages() const {
        if (!recorder_.empty()) throw Error(messages());
    }

private:
    std::lock_guard<std::recursive_mutex> lock_;
    qxm::RecordingMessageHandler recorder_;
};

}  // namespace qxmpy
