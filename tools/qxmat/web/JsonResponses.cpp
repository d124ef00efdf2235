/*
 * Gives the handlers one way to write responses and to read JSON bodies, with a shared rule for
 * missing values: they become null.
 */
#include "JsonResponses.h"

#include <cmath>

#include "qxmaterial/platform/NotSet.h"

namespace qxmat::web {

void sendJson(httplib::Response& response, const nlohmann::json& body, int status) {
    response.status = status;
    // Invalid UTF-8 from a stored text is replaced rather than thrown on.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void sendError(httplib::Response& response, int status, std::string_view message) {
    sendJson(response, {{"message", std::string(message)}}, status);
}

nlohmann::json jsonNumber(double value) {
    // JSON has no NaN or infinity, and the library's marker would otherwise reach clients as if it
    // were a value.
    if (qxm::isNotSet(value) || !std::isfinite(value)) return nullptr;
    return value;
}

nlohmann::json jsonText(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

std::optional<nlohmann::json> jsonBody(const httplib::Request& request,
                                       httplib::Response& response) {
    // The last argument turns exceptions off: malformed text gives a discarded value. A valid
    // array or number is refused as well, since callers look members up by name.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        sendError(response, 400, "the request's body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

}  // namespace qxmat::web
