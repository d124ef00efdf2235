/*
 * Registers the reading side of the API and answers the server's state, component searches, single
 * components and the unit list. Handlers check their parameters first and take a LibraryCall only
 * when they need the database, so a bad request does not wait behind an import. Helpers that
 * return nothing have already written the error. A component's answer joins its listing, its
 * constants and its editing records with the version that a later edit must send back.
 */
#include "ReadApi.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../ComponentConstants.h"
#include "../MaterialCatalog.h"
#include "../OutputRecord.h"
#include "../StoredPropertyEdit.h"
#include "ConvertApi.h"
#include "EditApi.h"
#include "JsonResponses.h"
#include "MaterialListings.h"
#include "ProjectApi.h"
#include "RequestParameters.h"
#include "TableApi.h"
#include "qxmaterial/Version.h"
#include "qxmaterial/db/MaterialDirectory.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat::web {
namespace {

constexpr long kDefaultMatches = 50;
constexpr long kMostMatches = 500;

nlohmann::json textOrNull(const std::wstring& text) {
    return jsonText(qxm::toUtf8(text));
}

nlohmann::json listingJson(const qxm::MaterialListing& m) {
    nlohmann::json json{{"id", m.id},
                        {"name", qxm::toUtf8(m.name)},
                        {"cas", textOrNull(m.casCode)},
                        {"formula", textOrNull(m.formula)}};
    // Unlike cas and formula, which become null, family is left out altogether when the type has
    // no kind.
    if (const std::wstring kind = kindOf(m.typeID); !kind.empty())
        json["family"] = qxm::toUtf8(kind);
    return json;
}

bool isPureComponent(const qxm::MaterialListing& m) {
    return kindOf(m.typeID) == L"PureComp";
}

void answerInfo(WebContext& context, WebAuth& auth, const httplib::Request& request,
                httplib::Response& response) {
    // The session's members are the base, and the server's own are added to the same object. No
    // LibraryCall is made here, so the handler itself does not wait for a running import.
    nlohmann::json info = auth.sessionInfo(request);
    info["version"] = qxm::version();
    info["database"] = context.displayName();
    info["engine"] = context.engineName();
    info["readOnly"] = context.options().readOnly;
    const auto project = context.projectName();
    // Without a project the member is still present, as null.
    info["project"] = project ? nlohmann::json(*project) : nlohmann::json(nullptr);
    sendJson(response, info);
}

void answerComponents(WebContext& context, const httplib::Request& request,
                      httplib::Response& response) {
    const auto limit =
        integerParameter(request, response, "limit", kDefaultMatches, 1, kMostMatches);
    if (!limit) return;
    // An absent q reads as an empty text and goes to matching like any other.
    const std::wstring text = qxm::fromUtf8(request.get_param_value("q"));
    const LibraryCall call(context);
    const auto directory = materialDirectory(call, response);
    if (!directory) return;
    nlohmann::json components = nlohmann::json::array();
    for (const qxm::MaterialListing& m : directory->matching(text)) {
        // Tested before adding, so the list ends with exactly the limit: with 50, the 51st match
        // stops the loop. The answer does not say that more were found.
        if (static_cast<long>(components.size()) == *limit) break;
        components.push_back(listingJson(m));
    }
    sendJson(response, {{"components", components}});
}

// Called with the caller's LibraryCall alive and only for pure components. The source is one for
// the whole material and is repeated with each value that is set.
nlohmann::json constantsJson(long id, const nlohmann::json& source) {
    const PureComponentData data(id);
    Record component;
    addConstants(data, component);
    nlohmann::json constants = nlohmann::json::array();
    // The constants part holds its values as the fields of its first item, so it must exist and
    // not be empty; addConstants just above fills it.
    for (const Field& field : component.part("constants")->items.front().fields()) {
        const nlohmann::json value = variantJson(field.value);
        constants.push_back({{"name", field.name},
                             {"value", value},
                             {"unit", jsonText(field.unit)},
                             {"source", value.is_null() ? nullptr : source}});
    }
    return constants;
}

// The editing records' members, each record with its fields in order.
nlohmann::json recordsJson(const std::vector<StoredField>& fields, const nlohmann::json& source) {
    nlohmann::json records = nlohmann::json::array();
    for (const StoredField& field : fields) {
        // A new group starts whenever the record name changes, so fields of one record must come
        // next to each other: A, A, B gives two groups, but A, B, A would give three.
        if (records.empty() || records.back()["record"] != field.record)
            records.push_back({{"record", field.record}, {"fields", nlohmann::json::array()}});
        records.back()["fields"].push_back(fieldJson(field, source));
    }
    return records;
}

void answerComponent(WebContext& context, const httplib::Request& request,
                     httplib::Response& response) {
    const auto id = materialIdentifier(request.matches[1], response);
    if (!id) return;
    // One call covers the listing, the stored properties and the constants, so no import on this
    // server can change the material between them and the version fits the values sent.
    const LibraryCall call(context);
    const auto listing = listedMaterial(call, *id, response);
    if (!listing) return;
    const StoredProperties stored = readStoredProperties(context.options().database, *id);
    // The stored message, or a general one in its place, is passed through the call so that the
    // engine's own messages can be used.
    if (stored.status != EditStatus::Done)
        return sendError(
            response, 500,
            call.messageText(stored.message.empty() ? fmt::format("material {} cannot be read", *id)
                                                    : stored.message));
    const nlohmann::json source = jsonText(stored.dataSource);
    nlohmann::json component = listingJson(*listing);
    // The client returns this with an edit; if the component has changed by then, the edit is
    // answered with a conflict.
    component["version"] = stored.version;
    // Other kinds of material get an empty list, so the member is present in every answer.
    component["constants"] =
        isPureComponent(*listing) ? constantsJson(*id, source) : nlohmann::json::array();
    component["records"] = recordsJson(stored.fields, source);
    sendJson(response, component);
}

// The units of the unit table, of one quantity when type names one (its dimension, or its
// internal unit), without regard to case.
void answerUnits(const httplib::Request& request, httplib::Response& response) {
    const std::wstring type = qxm::fromUtf8(request.get_param_value("type"));
    nlohmann::json units = nlohmann::json::array();
    // The unit table is read without a LibraryCall, so units are listed even while an import holds
    // the lock.
    for (const qxm::UnitRow& row : qxm::UnitTable::instance().rows()) {
        // A row is skipped only if a type was given and it matches neither the dimension nor the
        // internal unit. Naming the internal unit thus lists all units of its quantity.
        if (!type.empty() && !qxm::equalsNoCase(row.dimension, type) &&
            !qxm::equalsNoCase(row.internalUnit, type))
            continue;
        units.push_back({{"name", qxm::toUtf8(std::wstring(row.name))},
                         {"type", qxm::toUtf8(std::wstring(row.dimension))},
                         {"internal", row.name == row.internalUnit}});
    }
    // An unknown type is told apart from a good answer by a 404, not by an empty list.
    if (units.empty())
        return sendError(response, 404,
                         fmt::format("no unit is of the quantity \"{}\" (/api/units lists them "
                                     "all with their types)",
                                     request.get_param_value("type").substr(0, 40)));
    sendJson(response, {{"units", units}});
}

}  // namespace

// The handlers keep references to the context and the login state, so both must outlive the
// server.
void addReadRoutes(httplib::Server& server, WebContext& context, WebAuth& auth) {
    server.Get("/api/info",
               [&context, &auth](const httplib::Request& request, httplib::Response& response) {
                   answerInfo(context, auth, request, response);
               });
    server.Get("/api/components",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   answerComponents(context, request, response);
               });
    // The segment may hold no slash, so a longer path such as /api/components/5/set does not match
    // here.
    server.Get(R"(/api/components/([^/]+))",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   answerComponent(context, request, response);
               });
    addTableRoute(server, context);
    addConvertRoute(server, context);
    // Needs neither the context nor the login state, so the function itself serves as the handler.
    server.Get("/api/units", answerUnits);
    addMaterialsRoute(server, context);
}

}  // namespace qxmat::web
