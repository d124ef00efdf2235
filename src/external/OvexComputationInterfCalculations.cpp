// The calculations of the bridge: the wrappers around the interface operations, the error
// check and the property and flash calculations. A calculation's template, global property
// setting and first calculation call are made together, in that order, so that a server in
// another process answers them in one round trip.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "external/ExternalCalculation.h"
#include "external/ExternalConnection.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

using qxm::external::EquilibriumCall;
using qxm::external::ExternalCalculation;
using qxm::external::ExternalCall;
using qxm::external::PropertyCall;
using qxm::external::PropertySpecCall;
using qxm::external::TemplateCall;

// The sizes the system expects: component names of up to 8 characters, property names of
// up to 24, phase names of up to 7, the mixture text of up to 9; 100 result slots.
constexpr int kNameLength = 9;
constexpr int kPropertyLength = 25;
constexpr int kPhaseLength = 8;
constexpr int kMixtureLength = 10;
constexpr int kCapacity = 100;
const std::wstring kLiquid = L"Liquid";
const std::wstring kMixture = L"Mixture";

void showFailure(const wchar_t* text, const wchar_t* title) {
    qxm::showMessage(text, title, qxm::MessageIcon::Error);
}

// Whatever the system answers, a value that is not finite is no result for the host.
bool allFinite(std::span<const double> values, std::size_t count) {
    return std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                       [](double v) { return std::isfinite(v); });
}

TemplateCall templateCall(const char* programId, const std::wstring& package,
                          const std::wstring& contextText) {
    return {.programId = qxm::fromUtf8(programId ? programId : ""),
            .package = package,
            .tag = L"kilnor:1",
            .contextText = contextText};
}

// The array texts and names of a call written into the call's own strings: a call record
// kept from one calculation to the next writes them without making new storage.
void assignDoublesText(std::string& text, const double* values, int n) {
    text.clear();
    qxm::appendDoubleArrayText(text, values, n);
}
void assignIntsText(std::string& text, const int* values, int n) {
    text.clear();
    qxm::appendIntArrayText(text, values, n);
}
void assignComponentListText(std::wstring& text, const Array<std::wstring>& components) {
    text.assign(1, L' ');
    for (const auto& name : components) {
        text += L'$';
        text += name;
    }
}

// The members property and equilibrium calls have alike: the state and the property asked for.
template <class Call>
void fillState(Call& call, double T, double P, const double* x, int n, int nameLen,
               const Array<std::wstring>& components, const std::wstring& property, int nProp,
               int propLen) {
    call.T = T;
    call.P = P;
    assignDoublesText(call.x, x, n);
    call.n = n;
    call.nameLen = nameLen;
    assignComponentListText(call.components, components);
    call.property.assign(property);
    call.nProp = nProp;
    call.propLen = propLen;
}
// ... and their result slots.
template <class Call>
void fillResults(Call& call, const double* results, int capacity, int expected, const int* status) {
    assignDoublesText(call.results, results, capacity);
    call.capacity = capacity;
    call.expected = expected;
    assignIntsText(call.status, status, capacity);
}

void fillPropertyCall(PropertyCall& call, double T, double P, const double* x, int c, int n,
                      int nameLen, const Array<std::wstring>& components,
                      const std::wstring& property, int nProp, int propLen,
                      const std::wstring& phase, int nPhase, int phaseLen,
                      const std::wstring& mixture, int mixLen, const double* results, int capacity,
                      int expected, const int* status) {
    fillState(call, T, P, x, n, nameLen, components, property, nProp, propLen);
    call.c = c;
    call.phase.assign(phase);
    call.nPhase = nPhase;
    call.phaseLen = phaseLen;
    call.mixture.assign(mixture);
    call.mixLen = mixLen;
    fillResults(call, results, capacity, expected, status);
}

PropertySpecCall propertySpecCall(const std::wstring& propertySpec,
                                  const std::wstring& henrysConstantID,
                                  const std::wstring& chemistryID, int flag) {
    return {.propertySpec = propertySpec,
            .henrysConstantID = henrysConstantID,
            .chemistryID = chemistryID,
            .flag = flag};
}

// The results and status of a call read back in full; null leaves them unread.
template <class Call>
void readResults(const Call& call, double* results, int* status) {
    if (results) qxm::readDoubles(call.results, results, call.capacity);
    if (status) qxm::readInts(call.status, status, call.capacity);
}

// The outputs of a CalcProp_ call read back, whatever its status.
long readBack(const PropertyCall& call, long result, double* x, double* results, int* status) {
    qxm::readDoubles(call.x, x, call.n);
    readResults(call, results, status);
    return result;
}

// The five scalar outputs o1 ... o5 of a flash.
using FlashOutputs = std::array<double*, 5>;

void fillEquilibriumCall(EquilibriumCall& call, const char* flashType, double T, double P,
                         const double* x, int n, int nameLen, const Array<std::wstring>& components,
                         const std::wstring& property, int nProp, int propLen,
                         const FlashOutputs& o, const double* a1, const double* a2,
                         const double* a3, const double* results, int capacity, int expected,
                         const int* status) {
    call.flashType.clear();
    // The flash types are ASCII names; anything else goes through the UTF-8 reading.
    for (const char* c = flashType ? flashType : ""; *c; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            call.flashType = qxm::fromUtf8(flashType);
            break;
        }
        call.flashType += static_cast<wchar_t>(*c);
    }
    fillState(call, T, P, x, n, nameLen, components, property, nProp, propLen);
    call.o = {*o[0], *o[1], *o[2], *o[3], *o[4]};
    assignDoublesText(call.a1, a1, n);
    assignDoublesText(call.a2, a2, n);
    assignDoublesText(call.a3, a3, n);
    fillResults(call, results, capacity, expected, status);
}

// A call record of its own, for a call made alone.
template <class... Args>
PropertyCall propertyCall(const Args&... args) {
    PropertyCall call;
    fillPropertyCall(call, args...);
    return call;
}
template <class... Args>
EquilibriumCall equilibriumCall(const Args&... args) {
    EquilibriumCall call;
    fillEquilibriumCall(call, args...);
    return call;
}

// The outputs of a CalcEquilibrium_ call read back, whatever its status.
long readBack(const EquilibriumCall& call, long result, double* x, const FlashOutputs& o,
              double* a1, double* a2, double* a3, double* results, int* status) {
    for (std::size_t i = 0; i < o.size(); ++i) *o[i] = call.o[i];
    qxm::readDoubles(call.x, x, call.n);
    qxm::readDoubles(call.a1, a1, call.n);
    qxm::readDoubles(call.a2, a2, call.n);
    qxm::readDoubles(call.a3, a3, call.n);
    readResults(call, results, status);
    return result;
}

// The failure message of each call, as its wrapper shows it; package takes the name the
// system hands back for a template.
void showFailure(const TemplateCall& call, long result, std::wstring& package) {
    if (result < 0)
        qxm::showMessage(L"Error: Function Init_Template3_ failed (Init_Template3Ex)" +
                             (call.failure.empty() ? std::wstring() : L"\n" + call.failure),
                         L"Init_Template3", qxm::MessageIcon::Error);
    package = call.package;
}
void showFailure(const PropertySpecCall&, long result, std::wstring&) {
    if (result < 0)
        showFailure(L"Error: Function SwapGlobalPropertySpec_ failed (SwapGlobalPropertySpecEx)",
                    L"SwapGlobalPropertySpec");
}
void showFailure(const PropertyCall&, long result, std::wstring&) {
    if (result < 0) showFailure(L"Error: Function CalcProp_ failed (CalcPropEx)", L"CalcProp");
}
void showFailure(const EquilibriumCall&, long result, std::wstring&) {
    if (result < 0)
        showFailure(L"Error: Function CalcEquilibrium_ failed (CalcEquilibriumEx)",
                    L"CalcEquilibrium");
}

// Makes the calls through the current connection and shows their failures in order; false,
// and nothing made, without a connection.
bool makeCalls(ExternalCalculation& calculation, std::wstring& package) {
    const auto connection = qxm::external::currentConnection();
    if (!connection) return false;
    qxm::external::makeCalls(*connection, calculation);
    for (const auto& call : calculation.calls)
        std::visit([&](const auto& operation) { showFailure(operation, call.result, package); },
                   call.operation);
    return true;
}

// One call made alone with the error code err; nothing without a connection.
std::optional<ExternalCall> makeAlone(ExternalCall call, int& err, std::wstring& package) {
    ExternalCalculation calculation;
    calculation.err = err;
    calculation.calls.push_back(std::move(call));
    if (!makeCalls(calculation, package)) return std::nullopt;
    err = calculation.err;
    return std::move(calculation.calls.front());
}

// What a calculation works in, kept from one calculation on a thread to the next so that
// its arrays, call list and call records are made once: a calculation takes the thread's
// spare storage and hands it back at its end (one that starts while another runs, as from a
// host's notification, makes storage of its own).
struct CalculationStorage {
    std::vector<double> values;  // x, a1, a2, a3 and results, one after another
    std::vector<int> status;
    ExternalCalculation waiting;
    PropertyCall property;
    EquilibriumCall equilibrium;
};

std::unique_ptr<CalculationStorage>& spareStorage() {
    thread_local std::unique_ptr<CalculationStorage> spare;
    return spare;
}

}  // namespace

// The working storage of one calculation, zero-filled at its start, and the calls waiting to
// be made with its first calculation call.
struct OvexComputationInterf::Workspace {
    explicit Workspace(int count) : n(count), storage(std::exchange(spareStorage(), nullptr)) {
        if (!storage) storage = std::make_unique<CalculationStorage>();
        const auto size = static_cast<std::size_t>(std::max(count, 0));
        storage->values.assign(4 * size + kCapacity, 0.0);
        storage->status.assign(kCapacity, 0);
        storage->waiting.calls.clear();
        storage->waiting.calls.reserve(3);  // the template, the setting and a calculation call
        storage->waiting.err = -1;
        x = part(0);
        a1 = part(1);
        a2 = part(2);
        a3 = part(3);
        results = {storage->values.data() + 4 * size, kCapacity};
        status = storage->status;
    }
    ~Workspace() {
        if (storage && !spareStorage()) spareStorage() = std::move(storage);
    }
    // The arrays are views into the storage; a moved workspace takes it along.
    Workspace(Workspace&&) = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    Workspace& operator=(Workspace&&) = delete;

    // The calculation's one error code: what each call hands back goes into the next.
    int& err() { return storage->waiting.err; }
    ExternalCalculation& waiting() { return storage->waiting; }

    // Makes the waiting calls and then record's, which takes back what its call handed back;
    // its status, or nothing without a connection.
    template <class Call>
    std::optional<long> make(Call& record, std::wstring& package) {
        auto& calls = storage->waiting.calls;
        calls.emplace_back().operation.template emplace<Call>(std::move(record));
        const bool made = makeCalls(storage->waiting, package);
        if (templateWaiting) _PreviousTemplate = package;
        templateWaiting = false;
        record = std::get<Call>(std::move(calls.back().operation));
        const long result = calls.back().result;
        calls.clear();
        return made ? std::optional<long>(result) : std::nullopt;
    }

    // The status and the result slots past the n values a calculation looks at are read from
    // the last reply only when a next call sends them on: most calculations make one call.
    template <class Call>
    long readReply(const Call& record, long result) {
        qxm::readDoubles(record.results, results.data(), std::min(n, kCapacity));
        unreadResults = &record.results;
        unreadStatus = &record.status;
        return result;
    }
    void readUnread() {
        if (!unreadResults) return;
        qxm::readDoubles(*std::exchange(unreadResults, nullptr), results.data(), kCapacity);
        qxm::readInts(*std::exchange(unreadStatus, nullptr), status.data(), kCapacity);
    }

    // CalcProp_ of the bridge's liquid of composition xs, outputs in xs, results and status.
    long property(OvexComputationInterf& bridge, double* xs, int expected) {
        readUnread();
        auto& record = storage->property;
        fillPropertyCall(record, bridge.temperature, bridge.pressure, xs, 1, n, kNameLength,
                         bridge.components, bridge.property, 1, kPropertyLength, kLiquid, 1,
                         kPhaseLength, kMixture, kMixtureLength, results.data(), kCapacity,
                         expected, status.data());
        const auto made = make(record, bridge.propertyPackage);
        return made ? readReply(record, readBack(record, *made, xs, nullptr, nullptr)) : 0;
    }

    // CalcEquilibrium_ of flashType on x, outputs in the workspace.
    long equilibrium(OvexComputationInterf& bridge, const char* flashType, int nProp,
                     int expected) {
        readUnread();
        const FlashOutputs outputs{&o[0], &o[1], &o[2], &o[3], &o[4]};
        auto& record = storage->equilibrium;
        fillEquilibriumCall(record, flashType, bridge.temperature, bridge.pressure, x.data(), n,
                            kNameLength, bridge.components, bridge.property, nProp, kPropertyLength,
                            outputs, a1.data(), a2.data(), a3.data(), results.data(), kCapacity,
                            expected, status.data());
        const auto made = make(record, bridge.propertyPackage);
        return made ? readReply(record, readBack(record, *made, x.data(), outputs, a1.data(),
                                                 a2.data(), a3.data(), nullptr, nullptr))
                    : 0;
    }

    // The k-th of the four arrays of n values.
    std::span<double> part(std::size_t k) {
        const auto size = static_cast<std::size_t>(std::max(n, 0));
        return {storage->values.data() + k * size, size};
    }

    int n;
    std::unique_ptr<CalculationStorage> storage;
    std::span<double> x, a1, a2, a3, results;
    std::span<int> status;
    double o[5] = {0, 0, 0, 0, 0};
    bool templateWaiting = false;
    // The texts of the last reply's results and status while they wait to be read.
    const std::string* unreadResults = nullptr;
    const std::string* unreadStatus = nullptr;
};

void OvexComputationInterf::Init_Template3Ex(const char* programId, std::wstring& package,
                                             long* handle, const std::wstring& contextText) {
    if (!qxm::external::currentConnection() || package == _PreviousTemplate) return;
    int noErrorCode = 0;
    const auto made =
        makeAlone({templateCall(programId, package, contextText)}, noErrorCode, package);
    if (made && handle) *handle = std::get<TemplateCall>(made->operation).handle;
}

long OvexComputationInterf::CalcPropEx(double T, double P, double* x, int c, int n, int nameLen,
                                       int nProp, int propLen,
                                       const Array<std::wstring>& phaseNames, int nPhase,
                                       int phaseLen, const std::wstring& mixture, int mixLen,
                                       double* results, int capacity, int expected, int* status,
                                       int& err) {
    const std::wstring firstPhase = phaseNames.getSize() > 0 ? phaseNames[0] : std::wstring();
    const auto made = makeAlone(
        {propertyCall(T, P, x, c, n, nameLen, components, property, nProp, propLen, firstPhase,
                      nPhase, phaseLen, mixture, mixLen, results, capacity, expected, status)},
        err, propertyPackage);
    return made
               ? readBack(std::get<PropertyCall>(made->operation), made->result, x, results, status)
               : 0;
}

long OvexComputationInterf::CalcEquilibriumEx(const char* flashType, double T, double P, double* x,
                                              int n, int nameLen, int nProp, int propLen,
                                              double* o1, double* o2, double* o3, double* o4,
                                              double* o5, double* a1, double* a2, double* a3,
                                              double* results, int capacity, int expected,
                                              int* status, int& err) {
    const FlashOutputs outputs{o1, o2, o3, o4, o5};
    const auto made = makeAlone(
        {equilibriumCall(flashType, T, P, x, n, nameLen, components, property, nProp, propLen,
                         outputs, a1, a2, a3, results, capacity, expected, status)},
        err, propertyPackage);
    return made ? readBack(std::get<EquilibriumCall>(made->operation), made->result, x, outputs, a1,
                           a2, a3, results, status)
                : 0;
}

long OvexComputationInterf::SwapGlobalPropertySpecEx(int flag, int* err) {
    int code = err ? *err : -1;
    const auto made =
        makeAlone({propertySpecCall(propertySpec, henrysConstantID, chemistryID, flag)}, code,
                  propertyPackage);
    if (!made) return 0;
    if (err) *err = code;
    return made->result;
}

long OvexComputationInterf::GetCalculateErrorsExe(LongCounters& longCounters,
                                                  IntCounters& intCounters) {
    const auto connection = qxm::external::currentConnection();
    if (!connection) return 0;
    SetIntToLong(intCounters, longCounters);
    ITermoSocetLibExeControl::ErrorCounters counters{};
    for (std::size_t i = 0; i < counters.size(); ++i)
        counters[i] = static_cast<std::int32_t>(longCounters[i]);
    const long result = connection->GetCalculationErrors_(counters);
    if (result < 0) {
        showFailure(L"Error: Function GetCalculationErrors_ failed (GetCalculateErrorsExe)",
                    L"GetCalculationErrors");
        return result;
    }
    for (std::size_t i = 0; i < counters.size(); ++i) longCounters[i] = counters[i];
    SetLongToInt(longCounters, intCounters);
    return result;
}

void OvexComputationInterf::SetIntToLong(const IntCounters& from, LongCounters& to) {
    for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
}

void OvexComputationInterf::SetLongToInt(const LongCounters& from, IntCounters& to) {
    for (std::size_t i = 0; i < from.size(); ++i) to[i] = static_cast<int>(from[i]);
}

// Normalised composition and host notification; the template and the global property
// setting wait to be made with the first calculation call.
std::optional<OvexComputationInterf::Workspace> OvexComputationInterf::prepare() {
    if (!qxm::external::currentConnection()) return std::nullopt;
    Workspace w(components.getSize());
    double sum = 0;
    for (int i = 0; i < w.n && i < moleFraction.getSize(); ++i) {
        w.x[static_cast<std::size_t>(i)] = moleFraction[i];
        sum += moleFraction[i];
    }
    // A sum above 1 is passed as it is; the system judges it.
    if (sum < 1 && sum != 0) normalizeMoleFraction(w.x.data(), sum, w.n);
    qxm::HostContext* host = qxm::hostContext();
    if (host) host->notifyBeforeExternalCalculation();
    if (propertyPackage != _PreviousTemplate) {
        const std::string programId = qxm::toUtf8(qxm::Configuration::current().externalProgramId);
        w.waiting().calls.push_back(
            {templateCall(programId.c_str(), propertyPackage,
                          host ? host->externalContextText() : std::wstring())});
        w.templateWaiting = true;
    }
    w.waiting().calls.push_back({propertySpecCall(propertySpec, henrysConstantID, chemistryID,
                                                  chemistryID.empty() ? -1 : 0)});
    return w;
}

bool OvexComputationInterf::countersReportFailure(int err, bool oneCounts, int* counter1) {
    if (err != 2 && !(oneCounts && err == 1)) return false;
    LongCounters longCounters{};
    IntCounters intCounters{};
    GetCalculateErrorsExe(longCounters, intCounters);
    if (counter1) *counter1 = intCounters[0];
    return intCounters[0] != 0 || intCounters[16] != 0;
}

bool OvexComputationInterf::liquidProperty(Workspace& w, double* x, int expected) {
    const long result = w.property(*this, x, expected);
    return result >= 0 && !countersReportFailure(w.err(), false) &&
           allFinite(w.results, w.x.size());
}

void OvexComputationInterf::storeSingleLiquid(const Workspace& w) {
    for (int i = 0; i < w.n; ++i) {
        const double value = w.results[static_cast<std::size_t>(i)];
        if (i < propertyValues.getSize()) {
            propertyValues[i] = value;
        } else {
            propertyValues.add(value);
        }
        if (i < l1MoleFraction.getSize()) {
            l1MoleFraction[i] = 0;
        } else {
            l1MoleFraction.add(0);
        }
    }
}

// The values a flash stores, all finite.
bool OvexComputationInterf::finiteFlash(const Workspace& w, bool threePhase) {
    const std::size_t n = w.x.size();
    const bool liquids =
        !threePhase || (allFinite(w.a1, n) && allFinite(w.a2, n) && std::isfinite(w.o[4]));
    return liquids && allFinite(w.results, n) && allFinite(w.a3, n) && std::isfinite(w.o[3]);
}

void OvexComputationInterf::calculateProperty() {
    auto w = prepare();
    if (!w) return;
    const long result = w->equilibrium(*this, "TP3", 1, 2 * w->n);
    // A flash that returned no reply, or numbers that are not finite, has given no result
    // to build on.
    if (result < 0 || !allFinite(w->a1, w->a1.size()) || !std::isfinite(w->o[4])) return;
    int counter1 = 0;
    if (!countersReportFailure(w->err(), true, &counter1) &&
        liquidProperty(*w, w->a1.data(), 2 * w->n)) {
        for (std::size_t i = 0; i < w->x.size(); ++i) {
            propertyValues.add(w->results[i]);
            l1MoleFraction.add(w->a1[i]);
        }
    }
    const double share = w->o[4];
    if (counter1 == 0 && (share == 0 || share == 1) && liquidProperty(*w, w->x.data(), w->n))
        storeSingleLiquid(*w);
}

void OvexComputationInterf::calculatePropertyAfterFlash() {
    auto w = prepare();
    if (w && liquidProperty(*w, w->x.data(), w->n)) storeSingleLiquid(*w);
}

void OvexComputationInterf::flash(const char* flashType, bool threePhase) {
    const int nProp = property.empty() ? 0 : 1;
    auto w = prepare();
    if (!w) return;
    const long result = w->equilibrium(*this, flashType, nProp, nProp * w->n * 2);
    if (result < 0 || countersReportFailure(w->err(), false) || !finiteFlash(*w, threePhase))
        return;
    for (std::size_t i = 0; i < w->x.size(); ++i) {
        propertyValues.add(w->results[i]);
        if (threePhase) {
            l1MoleFraction.add(w->a1[i]);
            l2MoleFraction.add(w->a2[i]);
        }
        vMoleFraction.add(w->a3[i]);
    }
    vaporFraction = w->o[3];
    if (threePhase) l2Fraction = 1 - w->o[4];
}

void OvexComputationInterf::calculateEquilibrium() {
    flash("TP", false);
}

void OvexComputationInterf::calculateEquilibrium3() {
    flash("TP3", true);
}
