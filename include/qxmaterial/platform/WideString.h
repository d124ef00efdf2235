#pragma once

#include <string>
#include <string_view>

#include "qxmaterial/export.h"

namespace qxm {

// UTF-8 <-> wide conversion for the database layer and the command line; invalid
// input bytes become U+FFFD rather than failing.
QXM_API std::string toUtf8(std::wstring_view text);
QXM_API std::wstring fromUtf8(std::string_view text);

// ASCII-only case folding, the comparison used for unit names, phase texts and
// material classes.
constexpr wchar_t asciiUpper(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? c - (L'a' - L'A') : c;
}
QXM_API bool equalsNoCase(std::wstring_view a, std::wstring_view b);
QXM_API std::wstring toUpperAscii(std::wstring_view text);

// A line of a settings file without its leading and trailing blanks (spaces, tabs, CR).
constexpr std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace qxm
