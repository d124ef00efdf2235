/*
 * Answers a request for a table of one property of a pure component. The request is checked in
 * full first, then the material is looked up, and the property's source is read at one probe
 * temperature to learn its fitted range. That range fills in the ends the request left out.
 * Temperatures are then handled in K and values in internal units, and both are converted to the
 * asked units as the points are written. A step that fails has already written its error, so its
 * caller just returns.
 */
#include "TableApi.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "../MaterialCatalog.h"
#include "../TabulatedProperty.h"
#include "../UnitHint.h"
#include "JsonResponses.h"
#include "MaterialListings.h"
#include "RequestParameters.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat::web {
namespace {

constexpr long kDefaultPoints = 50;
constexpr long kMostPoints = 2000;
// The range tabulated when none is asked for and the property has no fitted range, in K.
constexpr double kDefaultFrom = 273.15;
constexpr double kDefaultTo = 473.15;
constexpr double kPressure = qxm::kStandardAtmosphere;  // Pa, for the density

// One property of a pure component at T, in internal units, with where it comes from. The
// phase counts for the density only: the others are the component's own phase's.
struct ComponentValue {
    double value;
    qxm::PropertySource source;
};

ComponentValue componentValue(std::string_view property, PureComponentData& d, double T,
                              std::optional<PHASE> phase) {
    // The value and its source come from the same overload, with or without the phase, so that the
    // source describes the very value shown.
    if (property == "density")
        return phase ? ComponentValue{d.getDensity(T, *phase, kPressure),
                                      d.getDensitySource(T, *phase, kPressure)}
                     : ComponentValue{d.getDensity(T, kPressure), d.getDensitySource(T, kPressure)};
    if (property == "heatcapacity") return {d.getHeatCapacity(T), d.getHeatCapacitySource(T)};
    if (property == "thermalconductivity")
        return {d.getThermalConductivity(T), d.getThermalConductivitySource(T)};
    if (property == "viscosity") return {d.getViscosity(T), d.getViscositySource(T)};
    if (property == "vapourpressure") return {d.getVaporPressure(T), d.getVaporPressureSource(T)};
    // A name not matched above is read as the heat of vaporization, so callers pass the name of an
    // entry that tabulatedProperty found, not raw request text.
    return {d.getHeatOfVaporization(T), d.getHeatOfVaporizationSource(T)};
}

// A stored value and a value inside a correlation's range are both the component's data.
const char* pointKind(const qxm::PropertySource& source) {
    switch (source.kind) {
        case qxm::PropertySource::Kind::Fixed:
        case qxm::PropertySource::Kind::Correlation:
            return "fitted";
        case qxm::PropertySource::Kind::Extrapolated:
            return "extrapolated";
        case qxm::PropertySource::Kind::Estimate:
            return "estimate";
        case qxm::PropertySource::Kind::Default:
            return "default";
    }
    // Reached only if kind holds none of the enumerators above; it gives the function a result on
    // that path too.
    return "default";
}

// What a table request asks, checked.
struct TableRequest {
    // Null only while the request is being read: tableRequest returns nothing rather than a
    // request without a property.
    const TabulatedProperty* property = nullptr;
    std::wstring unit;
    std::wstring temperatureUnit;
    std::optional<PHASE> phase;
    std::optional<double> from, to;  // in the temperature unit; nothing: the fitted range
    long points = kDefaultPoints;
};

std::optional<PHASE> phaseNamed(const std::string& text) {
    if (qxm::equalsNoCase(qxm::fromUtf8(text), L"liquid")) return LIQUID1;
    if (qxm::equalsNoCase(qxm::fromUtf8(text), L"vapor") ||
        qxm::equalsNoCase(qxm::fromUtf8(text), L"vapour"))
        return VAPOR;
    if (qxm::equalsNoCase(qxm::fromUtf8(text), L"solid")) return SOLID;
    return std::nullopt;
}

// The unit named by the parameter if it measures internalUnit; a 400 naming close spellings
// otherwise.
std::optional<std::wstring> unitParameter(const httplib::Request& request,
                                          httplib::Response& response, const char* name,
                                          const wchar_t* fallback, const wchar_t* internalUnit,
                                          const char* quantity) {
    // The fallback is returned without a look at the unit table, so the caller must give one that
    // measures internalUnit.
    if (!request.has_param(name)) return fallback;
    const std::string unit = request.get_param_value(name);
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    // Being a known unit is not enough: its row must have the internal unit of the quantity asked,
    // so a temperature unit is refused for a viscosity. The text is returned as the request
    // spelled it.
    if (row && row->internalUnit == internalUnit) return qxm::fromUtf8(unit);
    sendError(
        response, 400,
        fmt::format("{}: \"{}\" is not a unit of {}{} (internal {}; /api/units lists them)", name,
                    unit.substr(0, 40), quantity, unitHint(unit), internalSpelling(internalUnit)));
    return std::nullopt;
}

std::optional<TableRequest> tableRequest(const httplib::Request& request,
                                         httplib::Response& response) {
    TableRequest t;
    t.property = tabulatedProperty(request.get_param_value("property"));
    if (!t.property) {
        sendError(response, 400,
                  fmt::format("property: \"{}\" is none of {}",
                              request.get_param_value("property").substr(0, 40), kPropertyNames));
        return std::nullopt;
    }
    const auto unit = unitParameter(request, response, "unit", t.property->userUnit,
                                    t.property->internalUnit, t.property->label);
    // Each failed check leaves at once, because its 400 is already in the response and a later
    // check could overwrite the message.
    if (!unit) return std::nullopt;
    const auto tunit = unitParameter(request, response, "tunit", L"K", L"K", "temperature");
    if (!tunit) return std::nullopt;
    t.unit = *unit;
    t.temperatureUnit = *tunit;
    if (request.has_param("phase")) {
        t.phase = phaseNamed(request.get_param_value("phase"));
        if (!t.phase) {
            sendError(response, 400, "phase: liquid, vapor or solid");
            return std::nullopt;
        }
    }
    bool failed = false;
    t.from = numberParameter(request, response, "from", std::nullopt, failed);
    // Read only if "from" was good, so that a second bad number does not replace the message about
    // the first.
    if (!failed) t.to = numberParameter(request, response, "to", std::nullopt, failed);
    if (failed) return std::nullopt;
    // At least two points are required because answerTable divides by the number of points less
    // one.
    const auto points =
        integerParameter(request, response, "points", kDefaultPoints, 2, kMostPoints);
    if (!points) return std::nullopt;
    t.points = *points;
    return t;
}

double toKelvin(const std::wstring& unit, double value) {
    // The last two arguments are the molecular weight and the density, which some conversions
    // need; a temperature needs neither, so 1 stands for both.
    return UserToInternal(unit, value, 1, 1);
}
double fromKelvin(const std::wstring& unit, double kelvin) {
    return InternalToUser(unit, kelvin, 1, 1);
}

// The temperature in K the source of the property is read at to find its fitted range: the
// middle of the range asked, or the one end asked, or the default start.
double probeTemperature(const TableRequest& t) {
    // Both ends are converted to K before the mean is taken. In K, 300 to 500 gives 400, "to"
    // alone at 350 gives 350, and no end at all gives 273.15.
    if (t.from && t.to)
        return (toKelvin(t.temperatureUnit, *t.from) + toKelvin(t.temperatureUnit, *t.to)) / 2;
    if (t.from || t.to) return toKelvin(t.temperatureUnit, t.from ? *t.from : *t.to);
    return kDefaultFrom;
}

// The range in K: as asked, else the property's fitted range at the end not asked, else the
// default one. Nothing, after a 400, when it is no range above 0 K.
std::optional<std::pair<double, double>> rangeOf(const TableRequest& t,
                                                 const qxm::PropertySource& probe,
                                                 httplib::Response& response) {
    // The two ends are chosen independently. With a fitted range of 280 to 400 K, asking only from
    // 300 gives 300 to 400; asking only to 250 gives 280 to 250, which is refused below.
    const bool fitted = probe.hasRange();
    const double from = t.from   ? toKelvin(t.temperatureUnit, *t.from)
                        : fitted ? probe.lowest
                                 : kDefaultFrom;
    const double to = t.to     ? toKelvin(t.temperatureUnit, *t.to)
                      : fitted ? probe.highest
                               : kDefaultTo;
    // Written as a negation so that a NaN fails as well. An infinite start passes here but is
    // caught by the next check, since it is not below a finite end.
    if (!(from > 0) || !std::isfinite(to)) {
        sendError(response, 400, "from: the range must lie above 0 K");
        return std::nullopt;
    }
    if (!(from < to)) {
        sendError(response, 400, "from must be below to");
        return std::nullopt;
    }
    return std::pair{from, to};
}

nlohmann::json rangeJson(const qxm::PropertySource& source, const std::wstring& unit) {
    // A source without a range gives a JSON null, so a reader can tell it from a range with two
    // ends.
    if (!source.hasRange()) return nullptr;
    return {jsonNumber(fromKelvin(unit, source.lowest)),
            jsonNumber(fromKelvin(unit, source.highest))};
}

void answerTable(WebContext& context, const httplib::Request& request,
                 httplib::Response& response) {
    // The path and the query are checked before the library call begins, so a malformed request is
    // answered without one. The call object then lives to the end of the function and spans the
    // reads of the component's data.
    const auto id = materialIdentifier(request.matches[1], response);
    if (!id) return;
    const auto t = tableRequest(request, response);
    if (!t) return;
    const LibraryCall call(context);
    const auto listing = listedMaterial(call, *id, response);
    if (!listing) return;
    if (kindOf(listing->typeID) != L"PureComp")
        return sendError(response, 400,
                         fmt::format("material {} is no pure component: its properties are "
                                     "tabulated by qxmat table with its project",
                                     *id));
    PureComponentData data(*id);
    // The fitted range is that of the correlation, the same at every temperature inside it.
    const std::string_view name = t->property->name;
    const double probeT = probeTemperature(*t);
    // Checked before the property is evaluated, so that no correlation is read at zero, below it
    // or at a value that is not finite. The ends themselves are checked later in rangeOf, which
    // needs the probe's result.
    if (!(probeT > 0) || !std::isfinite(probeT))
        return sendError(response, 400, "from: the range must lie above 0 K");
    // Only the source is kept from this evaluation; the value at the probe temperature is dropped.
    const qxm::PropertySource probe = componentValue(name, data, probeT, t->phase).source;
    const auto range = rangeOf(*t, probe, response);
    if (!range) return;
    nlohmann::json points = nlohmann::json::array();
    const auto [from, to] = *range;
    for (long i = 0; i < t->points; ++i) {
        // Both ends are included: 300 to 400 K with 5 points gives 300, 325, 350, 375 and 400.
        const double T = from + (to - from) * static_cast<double>(i) / (t->points - 1);
        const ComponentValue v = componentValue(name, data, T, t->phase);
        // A value that is not set is a marker, not a quantity, so it skips the conversion, which
        // could scale it into something that looks like a real number.
        const double shown = qxm::isNotSet(v.value)
                                 ? v.value
                                 : InternalToUser(t->unit, v.value, data.getMolecularWeight(),
                                                  data.getDensity(T, kPressure));
        points.push_back({{"T", jsonNumber(fromKelvin(t->temperatureUnit, T))},
                          {"value", jsonNumber(shown)},
                          {"kind", pointKind(v.source)}});
    }
    const std::string phase =
        t->phase ? qxm::toUtf8(qxm::phaseNames(*t->phase).database) : qxm::toUtf8(data.getPhase());
    // The fitted range and the source text describe the probe temperature, while each point
    // carries its own kind, so a table can run from fitted into extrapolated values.
    sendJson(response, {{"property", t->property->label},
                        {"unit", qxm::toUtf8(t->unit)},
                        {"tunit", qxm::toUtf8(t->temperatureUnit)},
                        {"phase", phase},
                        {"points", points},
                        {"fittedRange", rangeJson(probe, t->temperatureUnit)},
                        {"source", probe.text()}});
}

}  // namespace

void addTableRoute(httplib::Server& server, WebContext& context) {
    // The pattern takes any single path segment as the identifier, and materialIdentifier answers
    // 400 for one that is no number. The handler keeps a reference to the context, which must
    // therefore outlive the server's use of the route.
    server.Get(R"(/api/components/([^/]+)/table)",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   answerTable(context, request, response);
               });
}

}  // namespace qxmat::web
