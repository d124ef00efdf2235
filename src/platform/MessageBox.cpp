#include "qxmaterial/platform/MessageBox.h"

#include <iostream>
#include <mutex>

#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

void writeToStandardError(const Message& message) {
    std::cerr << (message.title.empty() ? std::string("qxmaterial") : toUtf8(message.title)) << ": "
              << toUtf8(message.text) << '\n';
}

MessageHandler& installedHandler() {
    static MessageHandler handler;
    return handler;
}

// Messages of several threads are shown one after the other, each by the handler installed
// at the time; recursive, so that a handler may show a message itself.
std::recursive_mutex& handlerMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

void showMessage(const std::wstring& text, const std::wstring& title, MessageIcon icon) {
    const Message message{text, title, icon};
    const std::scoped_lock lock(handlerMutex());
    if (const auto& handler = installedHandler())
        handler(message);
    else
        writeToStandardError(message);
}

MessageHandler setMessageHandler(MessageHandler handler) {
    const std::scoped_lock lock(handlerMutex());
    MessageHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

RecordingMessageHandler::RecordingMessageHandler()
    : previous_(setMessageHandler([this](const Message& m) { messages_.push_back(m); })) {}

RecordingMessageHandler::~RecordingMessageHandler() {
    setMessageHandler(std::move(previous_));
}

std::vector<std::wstring> RecordingMessageHandler::texts() const {
    std::vector<std::wstring> result;
    result.reserve(messages_.size());
    for (const auto& m : messages_) result.push_back(m.text);
    return result;
}

}  // namespace qxm
