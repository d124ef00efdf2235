#include "protocol/ArrayText.h"

#include <algorithm>
#include <charconv>
#include <cwctype>

namespace qxm {
namespace {

std::string formatGeneral(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

template <class Format>
std::wstring arrayText(int n, Format format) {
    std::wstring text = L" ";
    for (int i = 0; i < n; ++i) {
        text += L'$';
        text += format(i);
    }
    return text;
}

std::wstring widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring_view trimmed(std::wstring_view s) {
    while (!s.empty() && std::iswspace(s.front())) s.remove_prefix(1);
    while (!s.empty() && std::iswspace(s.back())) s.remove_suffix(1);
    return s;
}

std::wstring_view trimmedOfMarks(std::wstring_view s) {
    s = trimmed(s);
    while (!s.empty() && s.front() == L'$') s.remove_prefix(1);
    return s;
}

// The leading part of a token that can hold a number, narrowed for from_chars.
std::string numberPrefix(std::wstring_view token) {
    while (!token.empty() && std::iswspace(token.front())) token.remove_prefix(1);
    if (!token.empty() && token.front() == L'+') token.remove_prefix(1);
    std::string ascii;
    for (const wchar_t c : token) {
        if (c > 0x7f) break;
        ascii += static_cast<char>(c);
    }
    return ascii;
}

template <class T, class Read>
void readValues(std::wstring_view text, T* values, int n, Read read) {
    const auto tokens = splitArrayText(text);
    const int count = std::min(n, static_cast<int>(tokens.size()));
    for (int i = 0; i < count; ++i) values[i] = read(tokens[static_cast<std::size_t>(i)]);
}

}  // namespace

std::wstring doubleArrayText(const double* values, int n) {
    return arrayText(n, [values](int i) { return widen(formatGeneral(values[i])); });
}

std::wstring intArrayText(const int* values, int n) {
    return arrayText(n, [values](int i) { return std::to_wstring(values[i]); });
}

std::wstring nameArrayText(const std::vector<std::wstring>& names) {
    return arrayText(static_cast<int>(names.size()),
                     [&names](int i) { return names[static_cast<std::size_t>(i)]; });
}

std::vector<std::wstring> splitArrayText(std::wstring_view text) {
    std::vector<std::wstring> tokens;
    std::wstring_view rest = trimmedOfMarks(text);
    for (auto p = rest.find(L'$'); p != std::wstring_view::npos && p > 0; p = rest.find(L'$')) {
        tokens.emplace_back(rest.substr(0, p));
        rest = trimmedOfMarks(rest.substr(p));
    }
    rest = trimmed(rest);
    if (!rest.empty()) tokens.emplace_back(rest);
    return tokens;
}

double tokenToDouble(std::wstring_view token) {
    const std::string ascii = numberPrefix(token);
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

int tokenToInt(std::wstring_view token) {
    const std::string ascii = numberPrefix(token);
    int value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return result.ec == std::errc() ? value : 0;
}

void readDoubles(std::wstring_view text, double* values, int n) {
    readValues(text, values, n, tokenToDouble);
}

void readInts(std::wstring_view text, int* values, int n) {
    readValues(text, values, n, tokenToInt);
}

}  // namespace qxm
