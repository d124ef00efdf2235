#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "qxmaterial/export.h"

namespace qxm {

// Numbers as text, the same in every locale: a decimal point, never a comma, whatever the
// host or the user's environment has set. Used wherever the library reads a number from
// text (filters, stored texts, the command line) or prints one.

// The whole text as a decimal number ("1.5", ".25", "2.5e3", "-7"); nothing when it is
// empty, has anything else in it (a leading '+' included) or lies outside the doubles.
QXM_API std::optional<double> parseNumber(std::string_view text);
// The whole text as a decimal integer; nothing when it is not one or does not fit.
QXM_API std::optional<long long> parseInteger(std::string_view text);
// The number at first, read exactly as std::from_chars reads a double in general format
// (the same value and the same end); plain decimals of up to 15 digits without an exponent,
// as numbers on the wire mostly are, are read without the general reader.
QXM_API std::from_chars_result readDecimal(const char* first, const char* last, double& value);
// The shortest text that reads back as the same double ("273.15", "1e+35").
QXM_API std::string formatNumber(double value);

}  // namespace qxm
