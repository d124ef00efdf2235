#include "ValueConversion.h"

#include <cmath>

#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {

long ValueConversion::toLong(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<long>(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        if (!std::isfinite(*real) || std::fabs(*real) >= 9.2e18) return kNotSetInt;
        return static_cast<long>(std::trunc(*real));
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        const auto number = parseInteger(*text);
        return number ? static_cast<long>(*number) : kNotSetInt;
    }
    return kNotSetInt;
}

double ValueConversion::toDouble(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return std::isfinite(*real) ? *real : kNotSet;
    if (const auto* text = std::get_if<std::string>(&value)) {
        const auto number = parseNumber(*text);
        return number && std::isfinite(*number) ? *number : kNotSet;
    }
    return kNotSet;
}

std::wstring ValueConversion::toText(const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_wstring(*integer);
    if (const auto* real = std::get_if<double>(&value)) return fromUtf8(formatNumber(*real));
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
