#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qxmaterial/export.h"

namespace qxm {

enum class MessageIcon { None, Information, Warning, Error };

// One modal message with an OK button, as the user sees it.
struct Message {
    std::wstring text;
    std::wstring title;
    MessageIcon icon = MessageIcon::None;
};

using MessageHandler = std::function<void(const Message&)>;

// Shows a modal message through the installed handler (standard error by default). Safe
// from any thread: messages are handed to the handler one at a time.
QXM_API void showMessage(const std::wstring& text, const std::wstring& title = L"",
                         MessageIcon icon = MessageIcon::None);

// Installs the process-wide handler; an empty handler restores the default.
// Returns the handler that was installed before.
QXM_API MessageHandler setMessageHandler(MessageHandler handler);

// Records every message shown while it lives, instead of showing it; restores the
// previous handler on destruction. Used by tests and by hosts that collect messages.
class QXM_API RecordingMessageHandler {
public:
    RecordingMessageHandler();
    ~RecordingMessageHandler();
    RecordingMessageHandler(const RecordingMessageHandler&) = delete;
    RecordingMessageHandler& operator=(const RecordingMessageHandler&) = delete;

    const std::vector<Message>& messages() const { return messages_; }
    std::vector<std::wstring> texts() const;
    bool empty() const { return messages_.empty(); }
    void clear() { messages_.clear(); }

private:
    std::vector<Message> messages_;
    MessageHandler previous_;
};

}  // namespace qxm
