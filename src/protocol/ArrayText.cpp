#include "protocol/ArrayText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <string>

#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// Eight slots of zeros, as most slots of a result array hold.
constexpr std::string_view kZeros = "$0$0$0$0$0$0$0$0";
constexpr int kZerosSlots = 8;

// Whether a value is written as "0" (and -0.0 is not).
bool isPlainZero(double value) {
    return std::bit_cast<std::uint64_t>(value) == 0;
}
bool isPlainZero(int value) {
    return value == 0;
}

// Appends the array text of n values, each written by write(out, room, value) as ASCII at
// out (at most room characters; it returns the end); runs of zeros eight at a time. The
// text is made in a buffer on the stack and appended a buffer at a time, not a value at a
// time.
template <class T, class Write>
void appendNumberArrayText(std::string& text, const T* values, int n, Write write) {
    text.reserve(text.size() + 1 + 2 * static_cast<std::size_t>(std::max(n, 0)));
    char buffer[512];
    constexpr std::size_t kRoom = 40;  // more than a mark and any number's text, or a run
    char* at = buffer;
    *at++ = ' ';
    for (int i = 0; i < n;) {
        if (buffer + sizeof buffer - at < static_cast<std::ptrdiff_t>(kRoom)) {
            text.append(buffer, at);
            at = buffer;
        }
        if (n - i >= kZerosSlots &&
            std::all_of(values + i, values + i + kZerosSlots, [](T v) { return isPlainZero(v); })) {
            at = std::copy(kZeros.begin(), kZeros.end(), at);
            i += kZerosSlots;
            continue;
        }
        *at++ = '$';
        at = write(at, kRoom - 1, values[i++]);
    }
    text.append(buffer, at);
}

std::wstring widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

bool isAsciiSpace(unsigned c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// iswspace, without the call into the locale for the ASCII characters of array text.
bool isSpace(wchar_t c) {
    if (c >= 0 && c < 0x80) return isAsciiSpace(static_cast<unsigned>(c));
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}
// UTF-8 text is read here only when it is ASCII throughout.
bool isSpace(char c) {
    return isAsciiSpace(static_cast<unsigned char>(c));
}

// The characters a number's text is narrowed from.
bool isNarrowable(wchar_t c) {
    return c <= 0x7f;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class Char>
using View = std::basic_string_view<Char>;

template <class Char>
View<Char> trimmed(View<Char> s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class Char>
View<Char> trimmedOfMarks(View<Char> s) {
    s = trimmed(s);
    while (!s.empty() && s.front() == Char('$')) s.remove_prefix(1);
    return s;
}

// Calls token(t) for each token of the text, in order, without copying it.
template <class Char, class Token>
void forEachToken(View<Char> text, Token token) {
    // Tokens are short: a plain scan finds the next mark sooner than a search call.
    const auto nextMark = [](View<Char> s) {
        std::size_t p = 0;
        while (p < s.size() && s[p] != Char('$')) ++p;
        return p < s.size() ? p : View<Char>::npos;
    };
    View<Char> rest = trimmedOfMarks(text);
    for (auto p = nextMark(rest); p != View<Char>::npos && p > 0; p = nextMark(rest)) {
        token(rest.substr(0, p));
        rest = trimmedOfMarks(rest.substr(p));
    }
    rest = trimmed(rest);
    if (!rest.empty()) token(rest);
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return readDecimal(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, int& value) {
    return std::from_chars(first, last, value);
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
    while (ascii < token.size() && isNarrowable(token[ascii])) ++ascii;
    if (ascii == 0) return T(0);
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
    const auto result = readNumber(narrow, narrow + ascii, value);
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

// The number at the start of a token of ASCII text, read in place as tokenToNumber reads it.
template <class T>
T asciiTokenToNumber(std::string_view token) {
    while (!token.empty() && isSpace(token.front())) token.remove_prefix(1);
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') return T(token[0] - '0');
    T value = 0;
    const auto result = readNumber(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() ? value : T(0);
}

// readValues of ASCII text in one pass over it: the same tokens as forEachToken finds (the
// last one with its leading white space dropped, and none when nothing is left of it),
// up to the n-th.
template <class T>
void readAsciiValues(std::string_view text, T* values, int n) {
    // Zeros eight at a time: each token of the run is "0" when a mark or the end follows it.
    const std::string_view trimmedText = trimmed(text);
    const char* at = trimmedText.data();
    const char* const end = at + trimmedText.size();
    int i = 0;
    while (i < n) {
        const auto left = static_cast<std::size_t>(end - at);
        if (n - i >= kZerosSlots && left >= kZeros.size() &&
            kZeros == std::string_view(at, kZeros.size()) &&
            (left == kZeros.size() || at[kZeros.size()] == '$')) {
            std::fill(values + i, values + i + kZerosSlots, T(0));
            i += kZerosSlots;
            at += kZeros.size();
            continue;
        }
        while (at < end && *at == '$') ++at;
        if (at == end) return;
        // Tokens are short: a plain scan finds the next mark sooner than a search call.
        const char* mark = at;
        while (mark < end && *mark != '$') ++mark;
        const std::string_view token(at, static_cast<std::size_t>(mark - at));
        if (mark == end && trimmed(token).empty()) return;
        values[i++] = asciiTokenToNumber<T>(token);
        at = mark;
    }
}

// UTF-8 text read as its wide text reads: ASCII as it is, anything else widened first.
template <class T>
void readUtf8Values(std::string_view text, T* values, int n) {
    if (isAscii(text)) {
        readAsciiValues(text, values, n);
        return;
    }
    readValues(fromUtf8(text), values, n);
}

}  // namespace

void appendDoubleArrayText(std::string& out, const double* values, int n) {
    appendNumberArrayText(out, values, n, [](char* at, std::size_t room, double value) {
        // Zero, as most slots of a result array are, is written as "%g" writes it.
        if (value == 0) {
            if (std::signbit(value)) *at++ = '-';
            *at++ = '0';
            return at;
        }
        return std::to_chars(at, at + room, value, std::chars_format::general, 6).ptr;
    });
}

void appendIntArrayText(std::string& out, const int* values, int n) {
    appendNumberArrayText(out, values, n, [](char* at, std::size_t room, int value) {
        return std::to_chars(at, at + room, value).ptr;
    });
}

std::wstring doubleArrayText(const double* values, int n) {
    std::string ascii;
    appendDoubleArrayText(ascii, values, n);
    return widened(ascii);
}

std::wstring intArrayText(const int* values, int n) {
    std::string ascii;
    appendIntArrayText(ascii, values, n);
    return widened(ascii);
}

std::wstring nameArrayText(std::span<const std::wstring> names) {
    std::size_t size = 1;
    for (const auto& name : names) size += 1 + name.size();
    std::wstring text;
    text.reserve(size);
    text += L' ';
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

std::vector<std::string> splitArrayText(std::string_view text) {
    std::vector<std::string> tokens;
    if (isAscii(text)) {
        forEachToken(text, [&tokens](std::string_view token) { tokens.emplace_back(token); });
        return tokens;
    }
    for (const auto& token : splitArrayText(std::wstring_view(fromUtf8(text))))
        tokens.push_back(toUtf8(token));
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

void readDoubles(std::string_view text, double* values, int n) {
    readUtf8Values(text, values, n);
}

void readInts(std::string_view text, int* values, int n) {
    readUtf8Values(text, values, n);
}

}  // namespace qxm
