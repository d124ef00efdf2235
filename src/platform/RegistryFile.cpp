#include "qxmaterial/platform/RegistryFile.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

std::wstring entryKey(std::wstring_view keyPath, std::wstring_view name) {
    return toUpperAscii(keyPath) + L'\n' + toUpperAscii(name);
}

}  // namespace

RegistryFile RegistryFile::fromConfiguration() {
    const std::wstring& path = Configuration::current().registryFile;
    return path.empty() ? RegistryFile{} : fromFile(toUtf8(path));
}

RegistryFile RegistryFile::fromFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return fromText(text.str());
}

RegistryFile RegistryFile::fromText(const std::string& text) {
    RegistryFile registry;
    std::wstring section;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string_view content = trimBlanks(line);
        if (content.empty() || content.front() == '#' || content.front() == ';') continue;
        if (content.front() == '[' && content.back() == ']') {
            section = fromUtf8(trimBlanks(content.substr(1, content.size() - 2)));
            continue;
        }
        const auto equals = content.find('=');
        if (equals == std::string_view::npos || section.empty()) continue;
        registry.values_[entryKey(section, fromUtf8(trimBlanks(content.substr(0, equals))))] =
            fromUtf8(trimBlanks(content.substr(equals + 1)));
    }
    return registry;
}

std::optional<std::wstring> RegistryFile::value(const std::wstring& keyPath,
                                                const std::wstring& name) const {
    const auto found = values_.find(entryKey(keyPath, name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace qxm
