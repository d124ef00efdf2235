#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qxmaterial/export.h"

// The interface through which the external thermodynamic property system is reached. Its
// operations, in this order, are the ones the system offers; texts marked in/out are
// replaced by what the system hands back, and arrays travel as array text (a space, then
// "$" before each value). Every operation returns a status; a negative status is a failure.
//
// The library puts its own client behind it (a property server in a process of its own);
// a host may put another implementation into the connection slot of its context.
class QXM_API ITermoSocetLibExeControl {
public:
    using ErrorCounters = std::array<std::int32_t, 17>;

    virtual ~ITermoSocetLibExeControl();

    // attached is true only when the system has taken the thermo socket library.
    virtual long AttachLibrary(const std::wstring& libraryPath, bool& attached) = 0;
    virtual long Release_Template_() = 0;
    virtual long GetCalculationErrors_(ErrorCounters& counters) = 0;
    // programId and package are in/out; handle is out.
    virtual long Init_Template3_(std::wstring& programId, std::wstring& package, int zero,
                                 long& handle, const std::wstring& tag,
                                 const std::wstring& contextText) = 0;
    // x, results and status are in/out array texts; err is in/out.
    virtual long CalcProp_(double T, double P, std::wstring& x, int c, int n, int nameLen,
                           const std::wstring& components, const std::wstring& property, int nProp,
                           int propLen, const std::wstring& phase, int nPhase, int phaseLen,
                           const std::wstring& mixture, int mixLen, std::wstring& results,
                           int capacity, int expected, std::wstring& status, int& err) = 0;
    // x, a1, a2, a3, results and status are in/out array texts; o1 ... o5 and err in/out.
    virtual long CalcEquilibrium_(const std::wstring& flashType, double T, double P,
                                  std::wstring& x, int n, int nameLen,
                                  const std::wstring& components, const std::wstring& property,
                                  int nProp, int propLen, double& o1, double& o2, double& o3,
                                  double& o4, double& o5, std::wstring& a1, std::wstring& a2,
                                  std::wstring& a3, std::wstring& results, int capacity,
                                  int expected, std::wstring& status, int& err) = 0;
    virtual long SwapGlobalPropertySpec_(const std::wstring& propertySpec,
                                         const std::wstring& henrysConstantID,
                                         const std::wstring& chemistryID, int flag,
                                         const std::wstring& empty, int minusOne, int& err) = 0;

    // Whether the system can still answer. A connection that cannot is replaced by the next
    // bridge object that connects.
    virtual bool isAlive() const { return true; }
    // Why the last Init_Template3_ failed (the package, its file and line), when the system
    // says; empty otherwise. The bridge shows it below its failure message.
    virtual std::wstring templateFailure() const { return {}; }
};
