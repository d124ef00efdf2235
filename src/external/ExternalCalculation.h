#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "qxmaterial/external/ITermoSocetLibExeControl.h"

// The interface operations of one calculation, written down before they are made, so that a
// connection to a server in another process can send them together: one round trip for the
// calculation in place of one for each operation. Each call holds its operation's arguments
// in the interface's order (each with an initial value, so that a call names only what it
// sets); the in/out ones are replaced by what the system hands back. Array texts are kept in
// UTF-8, as a server's messages carry them, and widened only for a connection that takes
// the interface's wide texts.
namespace qxm::external {

struct TemplateCall {          // Init_Template3_
    std::wstring programId{};  // in/out
    std::wstring package{};    // in/out
    int zero = 0;
    long handle = 0;  // out
    std::wstring tag{};
    std::wstring contextText{};
    std::wstring failure{};  // out: why it failed, when the system says
};

struct PropertySpecCall {  // SwapGlobalPropertySpec_
    std::wstring propertySpec{};
    std::wstring henrysConstantID{};
    std::wstring chemistryID{};
    int flag = -1;
    std::wstring empty{};
    int minusOne = -1;
};

struct PropertyCall {  // CalcProp_
    double T = 0, P = 0;
    std::string x{};  // in/out
    int c = 0, n = 0, nameLen = 0;
    std::wstring components{}, property{};
    int nProp = 0, propLen = 0;
    std::wstring phase{};
    int nPhase = 0, phaseLen = 0;
    std::wstring mixture{};
    int mixLen = 0;
    std::string results{};  // in/out
    int capacity = 0, expected = 0;
    std::string status{};  // in/out
};

struct EquilibriumCall {  // CalcEquilibrium_
    std::wstring flashType{};
    double T = 0, P = 0;
    std::string x{};  // in/out
    int n = 0, nameLen = 0;
    std::wstring components{}, property{};
    int nProp = 0, propLen = 0;
    std::array<double, 5> o{};                // in/out
    std::string a1{}, a2{}, a3{}, results{};  // in/out
    int capacity = 0, expected = 0;
    std::string status{};  // in/out
};

// One operation and the status it returned.
struct ExternalCall {
    std::variant<TemplateCall, PropertySpecCall, PropertyCall, EquilibriumCall> operation;
    long result = 0;
};

// The calls of one calculation, in their order. The calculation has one error code: each
// call that takes one is handed what the call before it gave back (err before the first).
struct ExternalCalculation {
    std::vector<ExternalCall> calls;
    int err = -1;
};

// Makes the calls in order, with the results the operations made one after another would
// give. The library's client of a server process writes them all before it reads the first
// reply; any other connection gets one operation after another.
void makeCalls(ITermoSocetLibExeControl& connection, ExternalCalculation& calculation);

}  // namespace qxm::external
