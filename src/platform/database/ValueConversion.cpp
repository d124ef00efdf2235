#include "ValueConversion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {

long ValueConversion::toLong(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<long>(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        if (!std::isfinite(*real) || std::fabs(*real) >= 9.2e18) return kNotSetInt;
        return static_cast<long>(std::trunc(*real));
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return std::strtol(text->c_str(), nullptr, 10);
    return kNotSetInt;
}

double ValueConversion::toDouble(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* text = std::get_if<std::string>(&value))
        return std::strtod(text->c_str(), nullptr);
    return kNotSet;
}

std::wstring ValueConversion::toText(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_wstring(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, *real).ptr;
        return fromUtf8(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    if (const auto* text = std::get_if<std::string>(&value)) return fromUtf8(*text);
    return {};
}

DbValue ValueConversion::fromLong(long value) {
    return value == kNotSetInt ? DbValue{} : DbValue{static_cast<std::int64_t>(value)};
}

DbValue ValueConversion::fromDouble(double value) {
    return value == kNotSet || std::isnan(value) ? DbValue{} : DbValue{value};
}

DbValue ValueConversion::fromText(const std::wstring& value) {
    return value.empty() ? DbValue{} : DbValue{toUtf8(value)};
}

}  // namespace qxm
