#include "qxmaterial/platform/NumberText.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace qxm {
namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPlainDigits = 15;  // any such digits are an integer a double holds exactly

// [-]digits[.digits] of at most kMaxPlainDigits digits, not followed by an exponent: the
// digits as an integer m and the count k after the point give m / 10^k, one correctly
// rounded division of two exact doubles, so the nearest double as from_chars finds it.
// Null where the text is anything else.
const char* readPlainDecimal(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at < last && *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int count = 0, afterPoint = 0;
    const auto readDigits = [&](bool fraction) {
        for (; at < last && *at >= '0' && *at <= '9'; ++at, ++count) {
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
            afterPoint += fraction ? 1 : 0;
        }
    };
    readDigits(false);
    if (at < last && *at == '.') {
        ++at;
        readDigits(true);
    }
    if (count == 0 || count > kMaxPlainDigits) return nullptr;
    if (at < last && (*at == 'e' || *at == 'E')) return nullptr;
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[afterPoint];
    value = negative ? -magnitude : magnitude;
    return at;
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return readDecimal(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, long long& value) {
    return std::from_chars(first, last, value);
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = readNumber(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    if (const char* end = readPlainDecimal(first, last, value)) return {end, std::errc()};
    return std::from_chars(first, last, value);
}

std::optional<double> parseNumber(std::string_view text) {
    return parseWhole<double>(text);
}

std::optional<long long> parseInteger(std::string_view text) {
    return parseWhole<long long>(text);
}

std::string formatNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace qxm
