#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// How the web server answers: every response is JSON, an error is {"message": "..."}.
namespace qxmat::web {

void sendJson(httplib::Response& response, const nlohmann::json& body, int status = 200);
void sendError(httplib::Response& response, int status, std::string_view message);

// A number as JSON: null when it is not set (the library's marker) or not finite.
nlohmann::json jsonNumber(double value);
// A value that may be not set (std::monostate) as JSON: null, a number as jsonNumber gives it,
// any other alternative (a whole number, a yes or no, a text) as it is.
template <class... Alternatives>
nlohmann::json variantJson(const std::variant<Alternatives...>& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, double>)
                return jsonNumber(v);
            else
                return v;
        },
        value);
}

// A text as JSON: null when it is empty.
nlohmann::json jsonText(const std::string& text);

// A request's body as a JSON object; nothing (and a 400 in response) when it is not one.
std::optional<nlohmann::json> jsonBody(const httplib::Request& request,
                                       httplib::Response& response);

}  // namespace qxmat::web
