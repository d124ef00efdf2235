/*
 * Answers a unit conversion by checking the number, then the two unit names, then that both units
 * measure one quantity, and only then calling the library. Each check that fails writes its own
 * 400 and ends the request, so later steps can rely on the earlier ones. The library lock is held
 * for the arithmetic alone; the checks and the JSON are done without it.
 */
#include "ConvertApi.h"

#include <fmt/format.h>

#include <cmath>

#include "../UnitHint.h"
#include "JsonResponses.h"
#include "RequestParameters.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat::web {
namespace {

// The row of the unit a parameter names; nothing, with a 400 in response, otherwise.
const qxm::UnitRow* unitNamed(const httplib::Request& request, httplib::Response& response,
                              const char* name) {
    if (!request.has_param(name)) {
        sendError(response, 400, fmt::format("{}: a unit is needed (/api/units lists them)", name));
        return nullptr;
    }
    const std::string unit = request.get_param_value(name);
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    // The name is repeated back cut to 40 bytes. A cut can split a UTF-8 character, and sendJson
    // then replaces the broken rest instead of throwing.
    if (!row)
        sendError(response, 400,
                  fmt::format("{}: unknown unit \"{}\"{} (/api/units lists them)", name,
                              unit.substr(0, 40), unitHint(unit)));
    return row;
}

void answerConvert(WebContext& context, const httplib::Request& request,
                   httplib::Response& response) {
    bool failed = false;
    // With no default given, an empty value while failed is false means the parameter is absent.
    // When failed is true the response is already filled in, so the handler just returns.
    const auto value = numberParameter(request, response, "value", std::nullopt, failed);
    if (failed) return;
    if (!value) return sendError(response, 400, "value: a number is needed");
    const qxm::UnitRow* from = unitNamed(request, response, "from");
    if (!from) return;
    const qxm::UnitRow* to = unitNamed(request, response, "to");
    if (!to) return;
    // Within one quantity the change of amount basis cancels out: no molecular weight or
    // density is needed.
    if (from->dimension != to->dimension)
        return sendError(
            response, 400,
            fmt::format(
                "\"{}\" ({}) and \"{}\" ({}) are units of different quantities",
                qxm::toUtf8(std::wstring(from->name)), qxm::toUtf8(std::wstring(from->dimension)),
                qxm::toUtf8(std::wstring(to->name)), qxm::toUtf8(std::wstring(to->dimension))));
    const std::wstring fromName(from->name), toName(to->name);
    double converted = 0;
    {
        const LibraryCall call(context);
        // The value goes to the quantity's internal unit first and from there to the wanted unit,
        // so no pair of units needs a factor of its own.
        converted = ::InternalToUser(toName, ::UserToInternal(fromName, *value, 0, 0), 0, 0);
    }
    // A finite input can still overflow: 1e308 in a unit 1000 times the target's size becomes
    // infinite. jsonNumber would turn that into a null, so it is refused here instead.
    if (!std::isfinite(converted))
        return sendError(response, 400, "value: the result is beyond the range of numbers");
    sendJson(response, {{"value", jsonNumber(converted)}, {"unit", qxm::toUtf8(toName)}});
}

}  // namespace

void addConvertRoute(httplib::Server& server, WebContext& context) {
    server.Get("/api/convert",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   answerConvert(context, request, response);
               });
}

}  // namespace qxmat::web
