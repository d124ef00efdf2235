/*
 * Holds what the web server's requests share and wraps a use of the library. The context works out
 * the database's names and engine once, from the options; a LibraryCall then locks its mutex,
 * records messages and, on ending, closes the material record sets.
 */
#include "WebContext.h"

#include <filesystem>

#include "../DatabaseChecks.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat::web {

WebContext::WebContext(ServeOptions options)
    : options_(std::move(options)),
      libraryName_(qxmat::libraryName(options_.database)),
      displayName_(shownName(options_.database)),
      engine_(isServerName(options_.database) ? Engine::Postgresql : Engine::Sqlite) {}

const char* WebContext::engineName() const {
    return engine_ == Engine::Postgresql ? "postgresql" : "sqlite";
}

std::optional<std::string> WebContext::projectName() const {
    if (options_.project.empty()) return std::nullopt;
    std::error_code error;
    // Resolving first turns "." into the folder's real name; a path with no last part, such as
    // "/", falls back to the text as given.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(options_.project, error);
    const std::string name =
        (error ? std::filesystem::path(options_.project) : folder).filename().string();
    return name.empty() ? options_.project : name;
}

bool WebContext::loopbackOnly() const {
    const std::string& bind = options_.bind;
    return bind == "localhost" || bind == "::1" || bind.starts_with("127.");
}

// Recording starts once the lock is held, so it takes in no other call's messages.
LibraryCall::LibraryCall(WebContext& context) : lock_(context.library) {
    messages_.emplace();
}

LibraryCall::~LibraryCall() {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    messages_.reset();  // the handler before it again, while the lock is still held
}

std::string LibraryCall::messageText(const std::string& fallback) const {
    std::string text;
    for (const std::wstring& message : messages_->texts()) {
        if (!text.empty()) text += '\n';
        text += qxm::toUtf8(message);
    }
    return text.empty() ? fallback : text;
}

}  // namespace qxmat::web
