// The calculations of the bridge: the wrappers around the interface operations, the error
// check and the property and flash calculations.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "protocol/ArrayText.h"
#include "external/ExternalConnection.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace {

// The sizes the system expects: component names of up to 8 characters, property names of
// up to 24, phase names of up to 7, the mixture text of up to 9; 100 result slots.
constexpr int kNameLength = 9;
constexpr int kPropertyLength = 25;
constexpr int kPhaseLength = 8;
constexpr int kMixtureLength = 10;
constexpr int kCapacity = 100;

void showFailure(const wchar_t* text, const wchar_t* title) {
    qxm::showMessage(text, title, qxm::MessageIcon::Error);
}

std::wstring componentListText(const Array<std::wstring>& components) {
    return qxm::nameArrayText(std::vector<std::wstring>(components.begin(), components.end()));
}

// Whatever the system answers, a value that is not finite is no result for the host.
bool allFinite(const std::vector<double>& values, std::size_t count) {
    return std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                       [](double v) { return std::isfinite(v); });
}

}  // namespace

// The working storage of one calculation, zero-filled at its start.
struct OvexComputationInterf::Workspace {
    explicit Workspace(int count)
        : n(count),
          x(static_cast<std::size_t>(count)),
          a1(x.size()),
          a2(x.size()),
          a3(x.size()),
          results(kCapacity),
          status(kCapacity) {}

    int n;
    std::vector<double> x, a1, a2, a3, results;
    std::vector<int> status;
    double o[5] = {0, 0, 0, 0, 0};
    int err = -1;
};

long OvexComputationInterf::CalcPropEx(double T, double P, double* x, int c, int n, int nameLen,
                                       int nProp, int propLen,
                                       const Array<std::wstring>& phaseNames, int nPhase,
                                       int phaseLen, const std::wstring& mixture, int mixLen,
                                       double* results, int capacity, int expected, int* status,
                                       int& err) {
    const auto connection = qxm::external::currentConnection();
    if (!connection) return 0;
    std::wstring xText = qxm::doubleArrayText(x, n);
    std::wstring resultsText = qxm::doubleArrayText(results, capacity);
    std::wstring statusText = qxm::intArrayText(status, capacity);
    const std::wstring firstPhase = phaseNames.getSize() > 0 ? phaseNames[0] : std::wstring();
    const long result =
        connection->CalcProp_(T, P, xText, c, n, nameLen, componentListText(components), property,
                              nProp, propLen, firstPhase, nPhase, phaseLen, mixture, mixLen,
                              resultsText, capacity, expected, statusText, err);
    if (result < 0) showFailure(L"Error: Function CalcProp_ failed (CalcPropEx)", L"CalcProp");
    qxm::readDoubles(xText, x, n);
    qxm::readDoubles(resultsText, results, capacity);
    qxm::readInts(statusText, status, capacity);
    return result;
}

long OvexComputationInterf::CalcEquilibriumEx(const char* flashType, double T, double P, double* x,
                                              int n, int nameLen, int nProp, int propLen,
                                              double* o1, double* o2, double* o3, double* o4,
                                              double* o5, double* a1, double* a2, double* a3,
                                              double* results, int capacity, int expected,
                                              int* status, int& err) {
    const auto connection = qxm::external::currentConnection();
    if (!connection) return 0;
    std::wstring xText = qxm::doubleArrayText(x, n);
    std::wstring a1Text = qxm::doubleArrayText(a1, n);
    std::wstring a2Text = qxm::doubleArrayText(a2, n);
    std::wstring a3Text = qxm::doubleArrayText(a3, n);
    std::wstring resultsText = qxm::doubleArrayText(results, capacity);
    std::wstring statusText = qxm::intArrayText(status, capacity);
    const long result = connection->CalcEquilibrium_(
        qxm::fromUtf8(flashType ? flashType : ""), T, P, xText, n, nameLen,
        componentListText(components), property, nProp, propLen, *o1, *o2, *o3, *o4, *o5, a1Text,
        a2Text, a3Text, resultsText, capacity, expected, statusText, err);
    if (result < 0)
        showFailure(L"Error: Function CalcEquilibrium_ failed (CalcEquilibriumEx)",
                    L"CalcEquilibrium");
    qxm::readDoubles(xText, x, n);
    qxm::readDoubles(a1Text, a1, n);
    qxm::readDoubles(a2Text, a2, n);
    qxm::readDoubles(a3Text, a3, n);
    qxm::readDoubles(resultsText, results, capacity);
    qxm::readInts(statusText, status, capacity);
    return result;
}

long OvexComputationInterf::SwapGlobalPropertySpecEx(int flag, int* err) {
    const auto connection = qxm::external::currentConnection();
    if (!connection) return 0;
    int code = err ? *err : -1;
    const long result = connection->SwapGlobalPropertySpec_(propertySpec, henrysConstantID,
                                                            chemistryID, flag, L"", -1, code);
    if (result < 0)
        showFailure(L"Error: Function SwapGlobalPropertySpec_ failed (SwapGlobalPropertySpecEx)",
                    L"SwapGlobalPropertySpec");
    if (err) *err = code;
    return result;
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
        long handle = 0;
        const std::string programId = qxm::toUtf8(qxm::Configuration::current().externalProgramId);
        Init_Template3Ex(programId.c_str(), propertyPackage, &handle,
                         host ? host->externalContextText() : std::wstring());
        _PreviousTemplate = propertyPackage;
    }
    // The one error code of the calculation: what each call hands back goes into the next.
    SwapGlobalPropertySpecEx(chemistryID.empty() ? -1 : 0, &w.err);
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
    Array<std::wstring> phases;
    phases.add(L"Liquid");
    const long result = CalcPropEx(
        temperature, pressure, x, 1, w.n, kNameLength, 1, kPropertyLength, phases, 1, kPhaseLength,
        L"Mixture", kMixtureLength, w.results.data(), kCapacity, expected, w.status.data(), w.err);
    return result >= 0 && !countersReportFailure(w.err, false) && allFinite(w.results, w.x.size());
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
    double* o = w->o;
    const long result = CalcEquilibriumEx(
        "TP3", temperature, pressure, w->x.data(), w->n, kNameLength, 1, kPropertyLength, &o[0],
        &o[1], &o[2], &o[3], &o[4], w->a1.data(), w->a2.data(), w->a3.data(), w->results.data(),
        kCapacity, 2 * w->n, w->status.data(), w->err);
    // A flash that returned no reply, or numbers that are not finite, has given no result
    // to build on.
    if (result < 0 || !allFinite(w->a1, w->a1.size()) || !std::isfinite(o[4])) return;
    int counter1 = 0;
    if (!countersReportFailure(w->err, true, &counter1) &&
        liquidProperty(*w, w->a1.data(), 2 * w->n)) {
        for (std::size_t i = 0; i < w->x.size(); ++i) {
            propertyValues.add(w->results[i]);
            l1MoleFraction.add(w->a1[i]);
        }
    }
    const double share = o[4];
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
    double* o = w->o;
    const long result = CalcEquilibriumEx(
        flashType, temperature, pressure, w->x.data(), w->n, kNameLength, nProp, kPropertyLength,
        &o[0], &o[1], &o[2], &o[3], &o[4], w->a1.data(), w->a2.data(), w->a3.data(),
        w->results.data(), kCapacity, nProp * w->n * 2, w->status.data(), w->err);
    if (result < 0 || countersReportFailure(w->err, false) || !finiteFlash(*w, threePhase)) return;
    for (std::size_t i = 0; i < w->x.size(); ++i) {
        propertyValues.add(w->results[i]);
        if (threePhase) {
            l1MoleFraction.add(w->a1[i]);
            l2MoleFraction.add(w->a2[i]);
        }
        vMoleFraction.add(w->a3[i]);
    }
    vaporFraction = o[3];
    if (threePhase) l2Fraction = 1 - o[4];
}

void OvexComputationInterf::calculateEquilibrium() {
    flash("TP", false);
}

void OvexComputationInterf::calculateEquilibrium3() {
    flash("TP3", true);
}
