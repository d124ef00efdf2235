#include "external/ExternalCalculation.h"

#include "external/PipeServerClient.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::external {
namespace {

long callOne(ITermoSocetLibExeControl& connection, TemplateCall& c, int&) {
    const long result =
        connection.Init_Template3_(c.programId, c.package, c.zero, c.handle, c.tag, c.contextText);
    c.failure = connection.templateFailure();
    return result;
}

long callOne(ITermoSocetLibExeControl& connection, PropertySpecCall& c, int& err) {
    return connection.SwapGlobalPropertySpec_(c.propertySpec, c.henrysConstantID, c.chemistryID,
                                              c.flag, c.empty, c.minusOne, err);
}

// The UTF-8 array texts of a call as the wide texts of the interface, and back once the
// call has been made.
template <std::size_t N>
class WideTexts {
public:
    explicit WideTexts(std::array<std::string*, N> texts) : utf8_(texts) {
        for (std::size_t i = 0; i < N; ++i) wide_[i] = qxm::fromUtf8(*utf8_[i]);
    }
    std::wstring& operator[](std::size_t i) { return wide_[i]; }
    void handBack() {
        for (std::size_t i = 0; i < N; ++i) *utf8_[i] = qxm::toUtf8(wide_[i]);
    }

private:
    std::array<std::string*, N> utf8_;
    std::array<std::wstring, N> wide_;
};

long callOne(ITermoSocetLibExeControl& connection, PropertyCall& c, int& err) {
    WideTexts<3> t({&c.x, &c.results, &c.status});
    const long result = connection.CalcProp_(
        c.T, c.P, t[0], c.c, c.n, c.nameLen, c.components, c.property, c.nProp, c.propLen, c.phase,
        c.nPhase, c.phaseLen, c.mixture, c.mixLen, t[1], c.capacity, c.expected, t[2], err);
    t.handBack();
    return result;
}

long callOne(ITermoSocetLibExeControl& connection, EquilibriumCall& c, int& err) {
    WideTexts<6> t({&c.x, &c.a1, &c.a2, &c.a3, &c.results, &c.status});
    const long result = connection.CalcEquilibrium_(
        c.flashType, c.T, c.P, t[0], c.n, c.nameLen, c.components, c.property, c.nProp, c.propLen,
        c.o[0], c.o[1], c.o[2], c.o[3], c.o[4], t[1], t[2], t[3], t[4], c.capacity, c.expected,
        t[5], err);
    t.handBack();
    return result;
}

}  // namespace

void makeCalls(ITermoSocetLibExeControl& connection, ExternalCalculation& calculation) {
    if (auto* client = dynamic_cast<PipeServerClient*>(&connection)) {
        client->callTogether(calculation);
        return;
    }
    for (auto& call : calculation.calls)
        call.result = std::visit(
            [&](auto& operation) { return callOne(connection, operation, calculation.err); },
            call.operation);
}

}  // namespace qxm::external
