/*
 * Turns a posted JSON object into a PropertyEdit, passes it to editStoredProperty and maps the
 * status that comes back to an HTTP answer. The body carries the version at which the client read
 * the component, and a conflict returns the current field and version so that the client can
 * decide again. Helpers that return nothing have already written the error response, so the
 * handler only has to stop. The JSON form of a field is shared with the component read, which
 * keeps both answers alike.
 */
#include "EditApi.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "JsonResponses.h"
#include "RequestParameters.h"
#include "WebAuth.h"
#include "WebContext.h"

namespace qxmat::web {
namespace {

// The text of an optional member of the body; nothing (and a 400) when it is there but is
// neither a text nor null.
std::optional<std::string> textMember(const nlohmann::json& body, const char* name,
                                      httplib::Response& response) {
    // Absent and null both give an empty text, so the caller can tell "not given" from "wrong
    // type", which gives nothing.
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) return std::string();
    if (found->is_string()) return found->get<std::string>();
    sendError(response, 400, fmt::format("\"{}\" is a text", name));
    return std::nullopt;
}

// The edit the body asks for; nothing (and a 400) when it asks for none.
std::optional<PropertyEdit> editOf(long material, const nlohmann::json& body,
                                   httplib::Response& response) {
    PropertyEdit edit;
    edit.material = material;
    const auto record = textMember(body, "record", response);
    const auto member = textMember(body, "member", response);
    const auto unit = textMember(body, "unit", response);
    const auto version = textMember(body, "version", response);
    // All four members are read before this test, so when several have the wrong type, the message
    // for the last one is what the client gets.
    if (!record || !member || !unit || !version) return std::nullopt;
    // An empty record or unit is let through to the edit; only the member and the version must be
    // given here.
    if (member->empty() || version->empty()) {
        sendError(response, 400,
                  "give the member and the version the component was read at (GET "
                  "/api/components/{id})");
        return std::nullopt;
    }
    const auto value = body.find("value");
    // A missing value is refused while null is accepted, because null clears the member: a
    // forgotten value must not erase stored data. Booleans, arrays and objects are refused too.
    if (value == body.end() || !(value->is_null() || value->is_number() || value->is_string())) {
        sendError(response, 400, "give the value: a number, a text, or null to clear the member");
        return std::nullopt;
    }
    edit.record = *record;
    edit.member = *member;
    edit.unit = *unit;
    edit.version = *version;
    // A number as its JSON text, read as qxmat set reads its argument.
    if (!value->is_null())
        edit.value = value->is_string() ? value->get<std::string>() : value->dump();
    return edit;
}

void answerSet(WebContext& context, WebAuth& auth, const httplib::Request& request,
               httplib::Response& response) {
    // Authorization comes first, so a caller without the right to write gets no answer about the
    // identifier or the body.
    if (!auth.authorizeWrite(request, response)) return;
    const auto id = materialIdentifier(request.matches[1], response);
    if (!id) return;
    const auto body = jsonBody(request, response);
    if (!body) return;
    const auto edit = editOf(*id, *body, response);
    if (!edit) return;
    // Lives to the end of the function: the messages it gathers may be needed for the 500 at the
    // bottom.
    const LibraryCall call(context);
    const EditResult result = editStoredProperty(context.options().database, *edit);
    // The field as a read of the component right after gives it, with its source.
    const auto field = [&result] { return fieldJson(*result.field, jsonText(result.dataSource)); };
    // field() dereferences result.field, so it is called only for Done and Conflict; the other
    // statuses answer with a message alone.
    switch (result.status) {
        case EditStatus::Done:
            return sendJson(response, {{"field", field()}, {"version", result.version}});
        case EditStatus::Conflict:
            return sendJson(
                response,
                {{"message", result.message}, {"current", field()}, {"version", result.version}},
                409);
        case EditStatus::BadInput:
            return sendError(response, 400, result.message);
        case EditStatus::UnknownMaterial:
            return sendError(response, 404, result.message);
        case EditStatus::Failed:
            break;
    }
    // Reached by Failed, which leaves the switch. The edit's own message wins; without one, the
    // call's messages are used with a general text to go with them.
    sendError(response, 500,
              result.message.empty() ? call.messageText("the database refused the change")
                                     : result.message);
}

}  // namespace

nlohmann::json fieldJson(const StoredField& field, const nlohmann::json& source) {
    const nlohmann::json value = variantJson(field.value);
    return {{"member", field.member},
            {"label", field.member},
            {"value", value},
            {"unit", jsonText(field.unit)},
            {"propertyID", field.propertyID ? nlohmann::json(*field.propertyID) : nullptr},
            {"source", value.is_null() ? nullptr : source}};
}

void addEditRoutes(httplib::Server& server, WebContext& context, WebAuth& auth) {
    // The group matches one path segment of any characters except a slash; whether it is a valid
    // identifier is decided in the handler.
    server.Post(R"(/api/components/([^/]+)/set)",
                [&context, &auth](const httplib::Request& request, httplib::Response& response) {
                    answerSet(context, auth, request, response);
                });
}

}  // namespace qxmat::web
