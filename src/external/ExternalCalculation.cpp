#include "external/ExternalCalculation.h"

#include "external/PipeServerClient.h"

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

long callOne(ITermoSocetLibExeControl& connection, PropertyCall& c, int& err) {
    return connection.CalcProp_(c.T, c.P, c.x, c.c, c.n, c.nameLen, c.components, c.property,
                                c.nProp, c.propLen, c.phase, c.nPhase, c.phaseLen, c.mixture,
                                c.mixLen, c.results, c.capacity, c.expected, c.status, err);
}

long callOne(ITermoSocetLibExeControl& connection, EquilibriumCall& c, int& err) {
    return connection.CalcEquilibrium_(c.flashType, c.T, c.P, c.x, c.n, c.nameLen, c.components,
                                       c.property, c.nProp, c.propLen, c.o[0], c.o[1], c.o[2],
                                       c.o[3], c.o[4], c.a1, c.a2, c.a3, c.results, c.capacity,
                                       c.expected, c.status, err);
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
