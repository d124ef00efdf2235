/*
 * Turns the text of query parameters and path segments into checked numbers. The readers share one
 * strict parser, and on bad input they write the 400 themselves and return nothing, so a caller
 * has only to stop. An absent query parameter is no error: it gives the fallback, which is not
 * checked against the range.
 */
#include "RequestParameters.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "JsonResponses.h"

namespace qxmat::web {
namespace {

// The whole text as a number in the C locale's form; nothing for anything else.
template <class Number>
std::optional<Number> parsed(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and takes no plus sign, and the check of stop refuses a
    // tail: "12" gives 12, while " 12", "+12" and "12abc" give nothing. A number too large for the
    // type comes back as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A parameter's text as a message quotes it: a long one cut short.
std::string quoted(const std::string& text) {
    constexpr std::size_t kLongest = 40;
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

}  // namespace

std::optional<long> integerParameter(const httplib::Request& request, httplib::Response& response,
                                     const char* name, long fallback, long lowest, long highest) {
    if (!request.has_param(name)) return fallback;
    const std::string text = request.get_param_value(name);
    const std::optional<long> value = parsed<long>(text);
    if (!value || *value < lowest || *value > highest) {
        sendError(response, 400,
                  fmt::format("{}: \"{}\" is not a whole number from {} to {}", name, quoted(text),
                              lowest, highest));
        return std::nullopt;
    }
    return value;
}

std::optional<double> numberParameter(const httplib::Request& request, httplib::Response& response,
                                      const char* name, std::optional<double> fallback,
                                      bool& failed) {
    if (!request.has_param(name)) return fallback;
    const std::string text = request.get_param_value(name);
    const std::optional<double> value = parsed<double>(text);
    // from_chars reads "inf" and "nan" as doubles, so they have to be refused here.
    if (!value || !std::isfinite(*value)) {
        sendError(response, 400, fmt::format("{}: \"{}\" is not a number", name, quoted(text)));
        // An absent parameter may also give nothing, so this flag is what tells the caller that a
        // 400 was written.
        failed = true;
        return std::nullopt;
    }
    return value;
}

std::optional<long> materialIdentifier(const std::string& text, httplib::Response& response) {
    // Identifiers are the database's 32-bit integers.
    const std::optional<long> id = parsed<long>(text);
    if (!id || *id < 1 || *id > INT_MAX) {
        sendError(response, 400,
                  fmt::format("\"{}\" is not a material identifier (a whole number from 1)",
                              quoted(text)));
        return std::nullopt;
    }
    return id;
}

}  // namespace qxmat::web
