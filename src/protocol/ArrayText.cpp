#include "protocol/ArrayText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>

namespace qxm {
namespace {

// Appends the characters of a number written by to_chars (ASCII) to text.
void appendAscii(std::wstring& text, const char* begin, const char* end) {
    text.append(begin, end);
}

template <class Append>
std::wstring arrayText(int n, std::size_t perValue, Append append) {
    std::wstring text = L" ";
    text.reserve(1 + static_cast<std::size_t>(std::max(n, 0)) * perValue);
    for (int i = 0; i < n; ++i) {
        text += L'$';
        append(text, i);
    }
    return text;
}

// iswspace, without the call into the locale for the ASCII characters of array text.
bool isSpace(wchar_t c) {
    if (c >= 0 && c < 0x80) return c == L' ' || (c >= L'\t' && c <= L'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

std::wstring_view trimmed(std::wstring_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::wstring_view trimmedOfMarks(std::wstring_view s) {
    s = trimmed(s);
    while (!s.empty() && s.front() == L'$') s.remove_prefix(1);
    return s;
}

// Calls token(t) for each token of the text, in order, without copying it.
template <class Token>
void forEachToken(std::wstring_view text, Token token) {
    std::wstring_view rest = trimmedOfMarks(text);
    for (auto p = rest.find(L'$'); p != std::wstring_view::npos && p > 0; p = rest.find(L'$')) {
        token(rest.substr(0, p));
        rest = trimmedOfMarks(rest.substr(p));
    }
    rest = trimmed(rest);
    if (!rest.empty()) token(rest);
}

// Reads the number at the start of a token with from_chars on its leading ASCII part:
// leading white space and a '+' skipped, 0 when the token holds no number.
template <class T>
T tokenToNumber(std::wstring_view token) {
    while (!token.empty() && isSpace(token.front())) token.remove_prefix(1);
    if (!token.empty() && token.front() == L'+') token.remove_prefix(1);
    // A lone digit, as most slots of a result array are, reads as itself.
    if (token.size() == 1 && token[0] >= L'0' && token[0] <= L'9') return T(token[0] - L'0');
    std::size_t ascii = 0;
    while (ascii < token.size() && token[ascii] <= 0x7f) ++ascii;
    // Numbers are short; a longer ASCII run is narrowed whole, so that nothing is cut.
    char small[64];
    std::string large;
    char* narrow = small;
    if (ascii > sizeof small) {
        large.resize(ascii);
        narrow = large.data();
    }
    for (std::size_t i = 0; i < ascii; ++i) narrow[i] = static_cast<char>(token[i]);
    T value = 0;
    const auto result = std::from_chars(narrow, narrow + ascii, value);
    return result.ec == std::errc() ? value : T(0);
}

template <class T>
void readValues(std::wstring_view text, T* values, int n) {
    int i = 0;
    forEachToken(text, [&](std::wstring_view token) {
        if (i < n) values[i] = tokenToNumber<T>(token);
        ++i;
    });
}

}  // namespace

std::wstring doubleArrayText(const double* values, int n) {
    return arrayText(n, 12, [values](std::wstring& text, int i) {
        // Zero, as most slots of a result array are, is written as "%g" writes it.
        if (values[i] == 0) {
            text += std::signbit(values[i]) ? L"-0" : L"0";
            return;
        }
        char buffer[32];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::general, 6);
        appendAscii(text, buffer, result.ptr);
    });
}

std::wstring intArrayText(const int* values, int n) {
    return arrayText(n, 3, [values](std::wstring& text, int i) {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
        appendAscii(text, buffer, result.ptr);
    });
}

std::wstring nameArrayText(const std::vector<std::wstring>& names) {
    return arrayText(static_cast<int>(names.size()), 9, [&names](std::wstring& text, int i) {
        text += names[static_cast<std::size_t>(i)];
    });
}

std::vector<std::wstring> splitArrayText(std::wstring_view text) {
    std::vector<std::wstring> tokens;
    forEachToken(text, [&tokens](std::wstring_view token) { tokens.emplace_back(token); });
    return tokens;
}

double tokenToDouble(std::wstring_view token) {
    return tokenToNumber<double>(token);
}

int tokenToInt(std::wstring_view token) {
    return tokenToNumber<int>(token);
}

void readDoubles(std::wstring_view text, double* values, int n) {
    readValues(text, values, n);
}

void readInts(std::wstring_view text, int* values, int n) {
    readValues(text, values, n);
}

}  // namespace qxm
