#include "qxmaterial/platform/Configuration.h"

#include <cstdlib>
#include <fstream>
#include <istream>
#include <mutex>
#include <optional>

#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

void apply(Configuration& config, std::string_view name, std::string_view value) {
    const std::wstring text = fromUtf8(value);
    if (name == "database.password")
        config.databasePassword = text;
    else if (name == "external.version")
        config.externalVersion = text;
    else if (name == "external.program_id")
        config.externalProgramId = text;
    else if (name == "registry.file")
        config.registryFile = text;
    else if (name == "database.sslmode")
        config.databaseSslMode = text;
    else if (name == "database.materials")
        config.materialsDatabase = text;
}

Configuration loadFromEnvironment() {
    const char* path = std::getenv(Configuration::kEnvironmentVariable);
    return (path && *path) ? Configuration::fromFile(path) : Configuration{};
}

std::optional<Configuration>& cached() {
    static std::optional<Configuration> config;
    return config;
}

// The first use may come from several threads at once.
std::mutex& cacheMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Configuration Configuration::fromFile(const std::string& path) {
    std::ifstream in(path);
    return read(in);
}

Configuration Configuration::read(std::istream& in) {
    Configuration config;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = trimBlanks(std::string_view(line).substr(0, line.find('#')));
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        apply(config, trimBlanks(text.substr(0, equals)), trimBlanks(text.substr(equals + 1)));
    }
    return config;
}

const Configuration& Configuration::current() {
    const std::scoped_lock lock(cacheMutex());
    if (!cached()) cached() = loadFromEnvironment();
    return *cached();
}

void Configuration::reload() {
    Configuration fresh = loadFromEnvironment();
    const std::scoped_lock lock(cacheMutex());
    cached() = std::move(fresh);
}

}  // namespace qxm
