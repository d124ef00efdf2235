/*
 * Provides the one process-wide lock for library calls and joins the messages recorded during a
 * call into UTF-8 text.
 */
#include "LibraryCall.h"

#include "qxmaterial/platform/WideString.h"

namespace qxmpy {

std::recursive_mutex& libraryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::string LibraryCall::messages() const {
    std::string text;
    for (const std::wstring& message : recorder_.texts()) {
        if (!text.empty()) text += '\n';
        text += qxm::toUtf8(message);
    }
    return text;
}

}  // namespace qxmpy
