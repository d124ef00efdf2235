#include "protocol/ArrayText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

namespace qxm {
namespace {

// Array text of n values, each written by write(out, i) as ASCII at out (at most maxChars
// characters; it returns the end), built narrow and widened once.
template <class Write>
std::wstring numberArrayText(int n, std::size_t maxChars, Write write) {
    const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
    std::string ascii(1 + count * (1 + maxChars), ' ');
    char* out = ascii.data() + 1;
    for (int i = 0; i < n; ++i) {
        *out++ = '$';
        out = write(out, maxChars, i);
    }
    return std::wstring(ascii.data(), out);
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
    // Tokens are short: a plain scan finds the next mark sooner than a search call.
    const auto nextMark = [](std::wstring_view s) {
        std::size_t p = 0;
        while (p < s.size() && s[p] != L'$') ++p;
        return p < s.size() ? p : std::wstring_view::npos;
    };
    std::wstring_view rest = trimmedOfMarks(text);
    for (auto p = nextMark(rest); p != std::wstring_view::npos && p > 0; p = nextMark(rest)) {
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
    return numberArrayText(n, 24, [values](char* out, std::size_t room, int i) {
        // Zero, as most slots of a result array are, is written as "%g" writes it.
        if (values[i] == 0) {
            if (std::signbit(values[i])) *out++ = '-';
            *out++ = '0';
            return out;
        }
        return std::to_chars(out, out + room, values[i], std::chars_format::general, 6).ptr;
    });
}

std::wstring intArrayText(const int* values, int n) {
    return numberArrayText(n, 12, [values](char* out, std::size_t room, int i) {
        return std::to_chars(out, out + room, values[i]).ptr;
    });
}

std::wstring nameArrayText(const std::vector<std::wstring>& names) {
    std::wstring text = L" ";
    for (const auto& name : names) {
        text += L'$';
        text += name;
    }
    return text;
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
