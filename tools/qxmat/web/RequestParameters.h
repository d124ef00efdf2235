#pragma once

#include <httplib.h>

#include <optional>
#include <string>

// The query parameters of a request, read with a clear message for a bad one.
namespace qxmat::web {

// A whole number in [lowest, highest]; fallback when the parameter is absent. Nothing, with a
// 400 in response naming the parameter, when it is not a number or out of range.
std::optional<long> integerParameter(const httplib::Request& request, httplib::Response& response,
                                     const char* name, long fallback, long lowest, long highest);
// A finite number; fallback (which may be nothing) when the parameter is absent; failed is
// set, with a 400 in response, when it is not a number.
std::optional<double> numberParameter(const httplib::Request& request, httplib::Response& response,
                                      const char* name, std::optional<double> fallback,
                                      bool& failed);
// A material identifier as a path segment: a positive whole number; nothing, with a 400 in
// response, otherwise.
std::optional<long> materialIdentifier(const std::string& text, httplib::Response& response);

}  // namespace qxmat::web
