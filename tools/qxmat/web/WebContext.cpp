#include "WebContext.h"

#include <filesystem>

#include "../DatabaseChecks.h"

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
    const std::filesystem::path folder = std::filesystem::weakly_canonical(options_.project, error);
    const std::string name =
        (error ? std::filesystem::path(options_.project) : folder).filename().string();
    return name.empty() ? options_.project : name;
}

bool WebContext::loopbackOnly() const {
    const std::string& bind = options_.bind;
    return bind == "localhost" || bind == "::1" || bind.starts_with("127.");
}

}  // namespace qxmat::web
