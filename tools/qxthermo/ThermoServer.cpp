#include "ThermoServer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <filesystem>
#include <numeric>

#include "Flash.h"
#include "Nrtl.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/platform/NumberText.h"

namespace qxthermo {
namespace {

namespace fs = std::filesystem;
using Vector = std::vector<double>;

using Text = std::string_view;

constexpr Text kFailed = "-1";
constexpr Text kDone = "0";
constexpr Text kErrNone = "0";
constexpr Text kErrNotConverged = "2";
// A reply carries its results in one message, at least two bytes a slot: a request that asks
// for more slots than a message can hold is refused rather than answered out of memory.
constexpr int kMaxResultSlots = static_cast<int>(qxm::kMaxMessageBytes / 2);

bool validCapacity(int capacity, int n) {
    return capacity >= n && capacity <= kMaxResultSlots;
}

double number(Text text) {
    return qxm::parseNumber(text).value_or(std::nan(""));
}
int integer(Text text) {
    return static_cast<int>(qxm::parseInteger(text).value_or(-1));
}

void appendDoubles(std::string& out, const Vector& values) {
    qxm::appendDoubleArrayText(out, values.data(), static_cast<int>(values.size()));
}

// The fields of a reply: texts, numbers (as formatNumber writes them) and fields written by
// a function of the output.
void add(qxm::MessageWriter& w, Text text) {
    w.text(text);
}
void add(qxm::MessageWriter& w, const char* text) {
    w.text(text);
}
void add(qxm::MessageWriter& w, double value) {
    w.number(value);
}
template <class Write>
requires std::invocable<Write, std::string&>
void add(qxm::MessageWriter& w, const Write& write) {
    w.written(write);
}

// Appends the reply of the given fields to out; its last field.
template <class... Fields>
Text reply(std::string& out, const Fields&... fields) {
    qxm::MessageWriter w(out, sizeof...(Fields));
    (add(w, fields), ...);
    return w.last();
}

// A template name is a plain file name: letters, digits, '-', '_' and '.', not starting
// with '.', so that a request can name no file outside the template folder.
bool isPlainName(Text name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

bool validConditions(double T, double P) {
    return std::isfinite(T) && T > 0 && std::isfinite(P) && P > 0;
}

// The property of each component in liquid x (model order); nothing for an unknown name.
std::optional<Vector> liquidProperty(Text property, bool ideal, const Nrtl& model, double P,
                                     const Vector& x) {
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

// Whether the request is an operation whose last argument, and the last field of whose
// reply, is the error code.
bool takesErrorCode(const ThermoServer::Fields& request) {
    if (request.empty()) return false;
    const Text op = request.front();
    const std::size_t size = request.size();
    return (op == "SwapGlobalPropertySpec_" && size == 8) || (op == "CalcProp_" && size == 21) ||
           (op == "CalcEquilibrium_" && size == 24);
}

// The error code a field holds, as the client reads it.
std::optional<int> errorCode(Text text) {
    const auto value = qxm::parseInteger(text);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

void ThermoServer::handle(Fields& request, std::string& out) {
    if (!takesErrorCode(request)) {
        answer(request, out);
        return;
    }
    Text& err = request.back();
    char previous[16];
    if (err == qxm::kPreviousErrorCode)
        err = Text(previous, std::to_chars(previous, previous + sizeof previous, errorCode_).ptr);
    else if (const auto code = errorCode(err))
        errorCode_ = *code;
    if (const auto code = errorCode(answer(request, out))) errorCode_ = *code;
}

Text ThermoServer::answer(const Fields& request, std::string& out) {
    const Text op = request.empty() ? Text() : request.front();
    const std::size_t size = request.size();
    if (op == "Ping" && size >= 2) return ping(request, out);
    if (op == "AttachLibrary" && size == 2) return attachLibrary(request, out);
    if (op == "Release_Template_" && size == 1) return releaseTemplate(out);
    if (op == "GetCalculationErrors_" && size == 1) return calculationErrors(out);
    if (op == "Init_Template3_" && size == 6) return initTemplate(request, out);
    if (op == "CalcProp_" && size == 21) return calcProp(request, out);
    if (op == "CalcEquilibrium_" && size == 24) return calcEquilibrium(request, out);
    if (op == "SwapGlobalPropertySpec_" && size == 8) return swapGlobalPropertySpec(request, out);
    return reply(out, kFailed);
}

Text ThermoServer::ping(const Fields& f, std::string& out) {
    const auto bytes = qxm::parseInteger(f[1]);
    if (!bytes || *bytes < 0 || static_cast<std::size_t>(*bytes) > qxm::kMaxMessageBytes / 2)
        return reply(out, kFailed);
    const auto padding = [&bytes](std::string& o) {
        o.append(static_cast<std::size_t>(*bytes), '.');
    };
    return reply(out, kDone, padding);
}

// The thermo socket library lies at <root>/xeq/<file>; the templates are in <root>/templates.
Text ThermoServer::attachLibrary(const Fields& f, std::string& out) {
    const fs::path root = fs::path(f[1]).parent_path().parent_path();
    std::error_code error;
    const bool found = !f[1].empty() && fs::is_directory(root / "templates", error);
    if (found) templateFolder_ = (root / "templates").string();
    return reply(out, kDone, found ? "1" : "0");
}

Text ThermoServer::releaseTemplate(std::string& out) {
    setTemplate(std::nullopt);
    return reply(out, kDone);
}

Text ThermoServer::calculationErrors(std::string& out) const {
    qxm::MessageWriter w(out, 1 + counters_.size());
    w.text(kDone);
    for (const auto counter : counters_) w.integer(counter);
    return w.last();
}

// Fields: program id, package, 0, tag, context text. A failure's reply adds why, naming
// the package and, for a template that cannot be read, its file and line.
Text ThermoServer::initTemplate(const Fields& f, std::string& out) {
    setTemplate(std::nullopt);
    const std::string package(f[2]);
    std::string error;
    if (templateFolder_.empty())
        error = "no template folder: the thermo socket library is not attached";
    else if (!isPlainName(package))
        error = "not a template name (letters, digits, '-', '_' and '.')";
    else
        setTemplate(PropertyTemplate::fromFile(templateFolder_ + "/" + package + ".qxt", error));
    if (template_) return reply(out, kDone, f[1], package, "1");
    return reply(out, kFailed, f[1], package, "0", "package " + package + ": " + error);
}

void ThermoServer::setTemplate(std::optional<PropertyTemplate> properties) {
    template_ = std::move(properties);
    names_.reset();
    model_.reset();
}

const ComponentNames& ThermoServer::componentsNamed(Text text) {
    if (names_ && names_->text == text) return *names_;
    ComponentNames components{.text = std::string(text), .names = qxm::splitArrayText(text)};
    for (const auto& name : components.names)
        components.indices.push_back(name.empty() ? -1 : template_->indexOf(name));
    return names_.emplace(std::move(components));
}

const Nrtl& ThermoServer::modelOf(const std::vector<int>& indices, double T) {
    if (!model_ || modelIndices_ != indices || modelTemperature_ != T) {
        model_.emplace(*template_, indices, T);
        modelIndices_ = indices;
        modelTemperature_ = T;
    }
    return *model_;
}

void ThermoServer::reportNotConverged() {
    counters_[0] = 1;
    counters_[16] = 1;
}

void ThermoServer::writeResults(std::string& out, Text resultsText, int capacity,
                                const Vector& values) {
    results_.assign(static_cast<std::size_t>(std::max(capacity, 0)), 0);
    qxm::readDoubles(resultsText, results_.data(), capacity);
    for (std::size_t i = 0; i < values.size() && i < results_.size(); ++i) results_[i] = values[i];
    appendDoubles(out, results_);
}

// Fields: T, P, x, c, n, nameLen, components, property, nProp, propLen, phase, nPhase,
// phaseLen, mixture, mixLen, results, capacity, expected, status, err.
Text ThermoServer::calcProp(const Fields& f, std::string& out) {
    counters_ = {};
    const double T = number(f[1]), P = number(f[2]);
    const int n = integer(f[5]), capacity = integer(f[17]);
    CalculationRequest& request = request_;
    if (!template_ || !validConditions(T, P) || !validCapacity(capacity, n) ||
        !request.read(componentsNamed(f[7]), f[3], n))
        return reply(out, kFailed, f[3], f[16], f[19], f[20]);
    const Nrtl& model = modelOf(request.modelIndices(), T);
    const auto values = liquidProperty(f[8], propertySpec_ == "IDEAL", model, P,
                                       request.modelPart(request.fractions()));
    if (!values) return reply(out, kFailed, f[3], f[16], f[19], f[20]);
    if (!allFinite(*values)) {
        reportNotConverged();
        return reply(out, kDone, f[3], f[16], f[19], kErrNotConverged);
    }
    const auto results = [&](std::string& o) {
        writeResults(o, f[16], capacity, request.fullLength(*values));
    };
    return reply(out, kDone, f[3], results, f[19], kErrNone);
}

// Fields: flash type, T, P, x, n, nameLen, components, property, nProp, propLen, o1 ... o5,
// a1, a2, a3, results, capacity, expected, status, err.
Text ThermoServer::calcEquilibrium(const Fields& f, std::string& out) {
    counters_ = {};
    const Text type = f[1];
    const double T = number(f[2]), P = number(f[3]);
    const int n = integer(f[5]), nProp = integer(f[9]), capacity = integer(f[20]);
    const auto failed = [&] {
        return reply(out, kFailed, f[4], f[11], f[12], f[13], f[14], f[15], f[16], f[17], f[18],
                     f[19], f[22], f[23]);
    };
    CalculationRequest& request = request_;
    if (!template_ || (type != "TP" && type != "TP3") || !validConditions(T, P) ||
        !validCapacity(capacity, n) || !request.read(componentsNamed(f[7]), f[4], n))
        return failed();
    const Nrtl& model = modelOf(request.modelIndices(), T);
    const Vector z = request.modelPart(request.fractions());
    const FlashResult flash = z.empty()       ? FlashResult{}
                              : type == "TP3" ? flashTP3(model, P, z)
                                              : flashTP(model, P, z);
    bool converged = flash.converged;
    std::optional<Vector> values;
    if (nProp > 0 && !z.empty()) {
        values = liquidProperty(f[8], propertySpec_ == "IDEAL", model, P, flash.x1);
        if (!values) return failed();
        converged = converged && allFinite(*values);
    }
    if (!converged) reportNotConverged();
    const auto results = [&](std::string& o) {
        if (values)
            writeResults(o, f[19], capacity, request.fullLength(*values));
        else
            o.append(f[19]);
    };
    const auto composition = [&request](const Vector& part) {
        return [&request, &part](std::string& o) { appendDoubles(o, request.fullLength(part)); };
    };
    return reply(out, kDone, f[4], T, P, f[13], flash.vaporFraction, flash.firstLiquidShare,
                 composition(flash.x1), composition(flash.x2), composition(flash.y), results, f[22],
                 converged ? kErrNone : kErrNotConverged);
}

// Fields: property spec, Henry's-constant set, chemistry, flag, empty text, -1, err.
Text ThermoServer::swapGlobalPropertySpec(const Fields& f, std::string& out) {
    propertySpec_ = f[1];
    return reply(out, kDone, kErrNone);
}

}  // namespace qxthermo
