#include "qxmaterial/platform/DisplayName.h"

#include <cwctype>
#include <string_view>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr std::wstring_view kMask = L"***";

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool isUri(std::wstring_view name) {
    return startsWithNoCase(name, L"postgresql://") || startsWithNoCase(name, L"postgres://");
}

bool isLibraryConnectString(std::wstring_view name) {
    return startsWithNoCase(name, L";DATABASE=") || startsWithNoCase(name, L";PWD=");
}

// Whether a parameter name is a password's ("password", "sslpassword", "PWD").
bool isPasswordKey(std::wstring_view key) {
    while (!key.empty() && std::iswspace(key.back())) key.remove_suffix(1);
    while (!key.empty() && std::iswspace(key.front())) key.remove_prefix(1);
    constexpr std::wstring_view kPassword = L"password";
    return equalsNoCase(key, L"pwd") ||
           (key.size() >= kPassword.size() &&
            equalsNoCase(key.substr(key.size() - kPassword.size()), kPassword));
}

// "scheme://user:password@host/db?password=x&..." with both passwords masked.
std::wstring maskUri(std::wstring_view name) {
    const std::size_t authorityStart = name.find(L"://") + 3;
    const std::size_t authorityEnd =
        std::min(name.find_first_of(L"/?", authorityStart), name.size());
    std::wstring text(name.substr(0, authorityStart));
    const std::wstring_view authority = name.substr(authorityStart, authorityEnd - authorityStart);
    const std::size_t at = authority.rfind(L'@');
    const std::size_t colon = authority.find(L':');
    if (at != std::wstring_view::npos && colon < at) {
        text += authority.substr(0, colon + 1);
        text += kMask;
        text += authority.substr(at);
    } else {
        text += authority;
    }
    const std::size_t queryStart = name.find(L'?', authorityEnd);
    text += name.substr(authorityEnd, std::min(queryStart, name.size()) - authorityEnd);
    if (queryStart == std::wstring_view::npos) return text;
    text += L'?';
    std::wstring_view query = name.substr(queryStart + 1);
    for (bool first = true; !query.empty() || first; first = false) {
        const std::size_t end = std::min(query.find(L'&'), query.size());
        const std::wstring_view parameter = query.substr(0, end);
        const std::size_t equals = parameter.find(L'=');
        if (!first) text += L'&';
        if (equals != std::wstring_view::npos && isPasswordKey(parameter.substr(0, equals))) {
            text += parameter.substr(0, equals + 1);
            text += kMask;
        } else {
            text += parameter;
        }
        if (end == query.size()) break;
        query.remove_prefix(end + 1);
    }
    return text;
}

// The end of a key-value string's value starting at pos: a quoted value ('...', with
// backslash escapes) to its closing quote, a bare one to the next space or ";".
std::size_t valueEnd(std::wstring_view text, std::size_t pos, wchar_t separator) {
    if (pos < text.size() && text[pos] == L'\'') {
        for (std::size_t i = pos + 1; i < text.size(); ++i) {
            if (text[i] == L'\\')
                ++i;
            else if (text[i] == L'\'')
                return i + 1;
        }
        return text.size();
    }
    std::size_t i = pos;
    while (i < text.size() && text[i] != separator &&
           !(separator == L' ' && std::iswspace(text[i])))
        ++i;
    return i;
}

// "host=h password=x dbname=m" (libpq) or ";DATABASE=p;PWD=x;" (the library's own), with
// every password value masked.
std::wstring maskKeyValues(std::wstring_view name) {
    const wchar_t separator = name.find(L';') != std::wstring_view::npos ? L';' : L' ';
    std::wstring text;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const std::size_t equals = name.find(L'=', pos);
        if (equals == std::wstring_view::npos) break;
        std::size_t valueStart = equals + 1;
        while (separator == L' ' && valueStart < name.size() && std::iswspace(name[valueStart]))
            ++valueStart;
        const std::size_t end = valueEnd(name, valueStart, separator);
        std::wstring_view key = name.substr(pos, equals - pos);
        while (!key.empty() && std::iswspace(key.back())) key.remove_suffix(1);
        key.remove_prefix(std::min(key.find_last_of(L"; \t") + 1, key.size()));
        text += name.substr(pos, valueStart - pos);
        text += isPasswordKey(key) ? kMask : name.substr(valueStart, end - valueStart);
        pos = end;
        while (pos < name.size() && (name[pos] == separator || std::iswspace(name[pos])))
            text += name[pos++];
    }
    text += name.substr(pos);
    return text;
}

}  // namespace

std::wstring displayDatabaseName(const std::wstring& name) {
    if (isUri(name)) return maskUri(name);
    // A file path may hold "=" anywhere: only a server's key-value string or the library's
    // own connect string is read as parameters.
    if (Database::IsServerName(name) || isLibraryConnectString(name)) return maskKeyValues(name);
    return name;
}

}  // namespace qxm
