#include "ThermoServer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "Flash.h"
#include "Nrtl.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxthermo {
namespace {

namespace fs = std::filesystem;
using Vector = std::vector<double>;

constexpr const char* kFailed = "-1";
constexpr const char* kDone = "0";
constexpr int kErrNotConverged = 2;

double number(const std::string& text) {
    return qxm::parseNumber(text).value_or(std::nan(""));
}
int integer(const std::string& text) {
    return static_cast<int>(qxm::parseInteger(text).value_or(-1));
}

std::string doublesText(const Vector& values) {
    return qxm::toUtf8(qxm::doubleArrayText(values.data(), static_cast<int>(values.size())));
}

// A template name is a plain file name: letters, digits, '-', '_' and '.', not starting
// with '.', so that a request can name no file outside the template folder.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// The components and composition of a request, checked against the template: names of up
// to 8 characters known to the template (an empty name stands for a component the caller
// has not got, with fraction 0), fractions between 0 and 1 whose sum lies in (0, 1].
struct Request {
    std::vector<int> indices;   // template index per component, -1 for an empty name
    std::vector<int> modelled;  // the positions with a template component
    Vector x;

    bool read(const PropertyTemplate& properties, const std::string& namesText,
              const std::string& xText, int n) {
        const auto names = qxm::splitArrayText(qxm::fromUtf8(namesText));
        if (n < 0 || names.size() > static_cast<std::size_t>(n)) return false;
        x.assign(static_cast<std::size_t>(n), 0);
        qxm::readDoubles(qxm::fromUtf8(xText), x.data(), n);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const std::string name = static_cast<std::size_t>(i) < names.size()
                                         ? qxm::toUtf8(names[static_cast<std::size_t>(i)])
                                         : "";
            const double xi = x[static_cast<std::size_t>(i)];
            if (!std::isfinite(xi) || xi < 0 || xi > 1 || name.size() > 8) return false;
            const int index = name.empty() ? -1 : properties.indexOf(name);
            if ((name.empty() && xi != 0) || (!name.empty() && index < 0)) return false;
            indices.push_back(index);
            if (index >= 0) modelled.push_back(i);
            sum += xi;
        }
        return n == 0 || (sum > 0 && sum <= 1 + 1e-6);
    }

    std::vector<int> modelIndices() const {
        std::vector<int> result;
        for (const int i : modelled) result.push_back(indices[static_cast<std::size_t>(i)]);
        return result;
    }
    // The modelled part of a full-length vector, normalised, and back.
    Vector modelPart(const Vector& full) const {
        Vector part;
        for (const int i : modelled) part.push_back(full[static_cast<std::size_t>(i)]);
        const double sum = std::accumulate(part.begin(), part.end(), 0.0);
        if (sum > 0)
            for (double& v : part) v /= sum;
        return part;
    }
    Vector fullLength(const Vector& part) const {
        Vector full(x.size(), 0);
        for (std::size_t k = 0; k < modelled.size(); ++k)
            full[static_cast<std::size_t>(modelled[k])] = part[k];
        return full;
    }
};

bool validConditions(double T, double P) {
    return std::isfinite(T) && T > 0 && std::isfinite(P) && P > 0;
}

// The property of each component in liquid x (model order); nothing for an unknown name.
std::optional<Vector> liquidProperty(const std::string& property, bool ideal, const Nrtl& model,
                                     double P, const Vector& x) {
    Vector gamma = ideal ? Vector(x.size(), 1.0) : model.activityCoefficients(x);
    if (property == "activityCoefficient") return gamma;
    if (property == "fugacityCoefficient") {
        for (std::size_t i = 0; i < gamma.size(); ++i) gamma[i] *= model.vaporPressures()[i] / P;
        return gamma;
    }
    return std::nullopt;
}

bool allFinite(const Vector& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Writes values (full length) into the first slots of the results text.
std::string withResults(const std::string& resultsText, int capacity, const Vector& values) {
    Vector results(static_cast<std::size_t>(std::max(capacity, 0)), 0);
    qxm::readDoubles(qxm::fromUtf8(resultsText), results.data(), capacity);
    for (std::size_t i = 0; i < values.size() && i < results.size(); ++i) results[i] = values[i];
    return doublesText(results);
}

// Whether the request is an operation whose last argument, and the last field of whose
// reply, is the error code.
bool takesErrorCode(const qxm::MessageFields& request) {
    if (request.empty()) return false;
    const std::string& op = request.front();
    const std::size_t size = request.size();
    return (op == "SwapGlobalPropertySpec_" && size == 8) || (op == "CalcProp_" && size == 21) ||
           (op == "CalcEquilibrium_" && size == 24);
}

// The error code a field holds, as the client reads it.
std::optional<int> errorCode(const std::string& text) {
    const auto value = qxm::parseInteger(text);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

qxm::MessageFields ThermoServer::handle(Fields request) {
    if (!takesErrorCode(request)) return answer(request);
    std::string& err = request.back();
    if (err == qxm::kPreviousErrorCode)
        err = std::to_string(errorCode_);
    else if (const auto code = errorCode(err))
        errorCode_ = *code;
    Fields reply = answer(request);
    if (const auto code = errorCode(reply.back())) errorCode_ = *code;
    return reply;
}

ThermoServer::Fields ThermoServer::answer(const Fields& request) {
    const std::string& op = request.empty() ? std::string() : request.front();
    const std::size_t size = request.size();
    if (op == "Ping" && size >= 2) return ping(request);
    if (op == "AttachLibrary" && size == 2) return attachLibrary(request);
    if (op == "Release_Template_" && size == 1) return releaseTemplate();
    if (op == "GetCalculationErrors_" && size == 1) return calculationErrors();
    if (op == "Init_Template3_" && size == 6) return initTemplate(request);
    if (op == "CalcProp_" && size == 21) return calcProp(request);
    if (op == "CalcEquilibrium_" && size == 24) return calcEquilibrium(request);
    if (op == "SwapGlobalPropertySpec_" && size == 8) return swapGlobalPropertySpec(request);
    return {kFailed};
}

ThermoServer::Fields ThermoServer::ping(const Fields& f) {
    const auto bytes = qxm::parseInteger(f[1]);
    if (!bytes || *bytes < 0 || static_cast<std::size_t>(*bytes) > qxm::kMaxMessageBytes / 2)
        return {kFailed};
    return {kDone, std::string(static_cast<std::size_t>(*bytes), '.')};
}

// The thermo socket library lies at <root>/xeq/<file>; the templates are in <root>/templates.
ThermoServer::Fields ThermoServer::attachLibrary(const Fields& f) {
    const fs::path root = fs::path(f[1]).parent_path().parent_path();
    std::error_code error;
    const bool found = !f[1].empty() && fs::is_directory(root / "templates", error);
    if (found) templateFolder_ = (root / "templates").string();
    return {kDone, found ? "1" : "0"};
}

ThermoServer::Fields ThermoServer::releaseTemplate() {
    template_.reset();
    return {kDone};
}

ThermoServer::Fields ThermoServer::calculationErrors() const {
    Fields reply{kDone};
    for (const auto counter : counters_) reply.push_back(std::to_string(counter));
    return reply;
}

// Fields: program id, package, 0, tag, context text. A failure's reply adds why, naming
// the package and, for a template that cannot be read, its file and line.
ThermoServer::Fields ThermoServer::initTemplate(const Fields& f) {
    template_.reset();
    const std::string& package = f[2];
    std::string error;
    if (templateFolder_.empty())
        error = "no template folder: the thermo socket library is not attached";
    else if (!isPlainName(package))
        error = "not a template name (letters, digits, '-', '_' and '.')";
    else
        template_ = PropertyTemplate::fromFile(templateFolder_ + "/" + package + ".qxt", error);
    if (template_) return {kDone, f[1], package, "1"};
    return {kFailed, f[1], package, "0", "package " + package + ": " + error};
}

void ThermoServer::reportNotConverged() {
    counters_[0] = 1;
    counters_[16] = 1;
}

// Fields: T, P, x, c, n, nameLen, components, property, nProp, propLen, phase, nPhase,
// phaseLen, mixture, mixLen, results, capacity, expected, status, err.
ThermoServer::Fields ThermoServer::calcProp(const Fields& f) {
    counters_ = {};
    const double T = number(f[1]), P = number(f[2]);
    const int n = integer(f[5]), capacity = integer(f[17]);
    Request request;
    if (!template_ || !validConditions(T, P) || capacity < n ||
        !request.read(*template_, f[7], f[3], n))
        return {kFailed, f[3], f[16], f[19], f[20]};
    const Nrtl model(*template_, request.modelIndices(), T);
    const auto values =
        liquidProperty(f[8], propertySpec_ == "IDEAL", model, P, request.modelPart(request.x));
    if (!values) return {kFailed, f[3], f[16], f[19], f[20]};
    if (!allFinite(*values)) {
        reportNotConverged();
        return {kDone, f[3], f[16], f[19], std::to_string(kErrNotConverged)};
    }
    return {kDone, f[3], withResults(f[16], capacity, request.fullLength(*values)), f[19], "0"};
}

// Fields: flash type, T, P, x, n, nameLen, components, property, nProp, propLen, o1 ... o5,
// a1, a2, a3, results, capacity, expected, status, err.
ThermoServer::Fields ThermoServer::calcEquilibrium(const Fields& f) {
    counters_ = {};
    const std::string& type = f[1];
    const double T = number(f[2]), P = number(f[3]);
    const int n = integer(f[5]), nProp = integer(f[9]), capacity = integer(f[20]);
    const Fields failed{kFailed, f[4],  f[11], f[12], f[13], f[14], f[15],
                        f[16],   f[17], f[18], f[19], f[22], f[23]};
    Request request;
    if (!template_ || (type != "TP" && type != "TP3") || !validConditions(T, P) || capacity < n ||
        !request.read(*template_, f[7], f[4], n))
        return failed;
    const Nrtl model(*template_, request.modelIndices(), T);
    const Vector z = request.modelPart(request.x);
    const FlashResult flash = z.empty()       ? FlashResult{}
                              : type == "TP3" ? flashTP3(model, P, z)
                                              : flashTP(model, P, z);
    std::string results = f[19];
    bool converged = flash.converged;
    if (nProp > 0 && !z.empty()) {
        const auto values = liquidProperty(f[8], propertySpec_ == "IDEAL", model, P, flash.x1);
        if (!values) return failed;
        converged = converged && allFinite(*values);
        results = withResults(results, capacity, request.fullLength(*values));
    }
    if (!converged) reportNotConverged();
    const auto text = [&request](const Vector& part) {
        return doublesText(part.empty() ? Vector(request.x.size(), 0) : request.fullLength(part));
    };
    return {kDone,
            f[4],
            qxm::formatNumber(T),
            qxm::formatNumber(P),
            f[13],
            qxm::formatNumber(flash.vaporFraction),
            qxm::formatNumber(flash.firstLiquidShare),
            text(flash.x1),
            text(flash.x2),
            text(flash.y),
            results,
            f[22],
            converged ? "0" : std::to_string(kErrNotConverged)};
}

// Fields: property spec, Henry's-constant set, chemistry, flag, empty text, -1, err.
ThermoServer::Fields ThermoServer::swapGlobalPropertySpec(const Fields& f) {
    propertySpec_ = f[1];
    return {kDone, "0"};
}

}  // namespace qxthermo
