#pragma once

#include <array>
#include <optional>
#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/export.h"
#include "qxmaterial/external/ITermoSocetLibExeControl.h"

// The bridge to the external thermodynamic property system. One object describes one
// calculation (property package, property, phase, temperature, pressure, components and
// their mole fractions) and receives its results; the result lists only grow, so an object
// serves one calculation and is then discarded.
//
// The system is found through the registry (key SOFTWARE\Tellmar\OvexSystem\<version>\vexa,
// value "orvtop"), checked once per process. The first object built with the eight-value
// constructor while no connection exists starts the system's server and keeps the
// connection in the host context's slot (or the library's own slot without a host), where
// every later object finds it. Without a connection every calculation returns at once and
// leaves the results empty. Failures of the system are shown as messages with an error
// icon; the library then goes on.
class QXM_API OvexComputationInterf {
public:
    // The counters of the system's calculation errors; only counters 1 and 17 are read.
    using LongCounters = std::array<long, 17>;
    using IntCounters = std::array<int, 17>;
    // Entry points of a loaded property library, kept for the host; the library neither
    // sets nor calls them.
    using LibraryFunction = long (*)();

    OvexComputationInterf();
    // Connects when needed, then keeps the eight values.
    OvexComputationInterf(const std::wstring& propertyPackage, const std::wstring& property,
                          const std::wstring& phase, double T, double P,
                          const Array<std::wstring>& components, const Array<double>& moleFractions,
                          const std::wstring& propertySpec);
    OvexComputationInterf(const OvexComputationInterf&) = default;
    OvexComputationInterf& operator=(const OvexComputationInterf&) = default;
    ~OvexComputationInterf() = default;

    // Discovery and loading.
    bool isInstalled();
    // The registry check; on success writes the thermo socket library's path into out, a
    // buffer of at least kPathBufferSize characters.
    static constexpr int kPathBufferSize = 256 + 64;
    bool isOrvanePropertiesInstalled(wchar_t* out);
    // Loads the shared library at path; "Could not load Orvane properties" when it fails.
    bool loadOrvanePropertiesLibrary(const wchar_t* path);
    std::wstring getLibraryName();

    // Template lifecycle: the system's loaded property package is kept between calculations.
    void Init_Template3Ex(const char* programId, std::wstring& package, long* handle,
                          const std::wstring& contextText);
    static void resetTemplate();
    static void releasePropertiesTemplate();

    // Inputs.
    void setProperty(const std::wstring& value) { property = value; }
    void setPhase(const std::wstring& value) { phase = value; }
    void setPropertyPackage(const std::wstring& value) { propertyPackage = value; }
    void setChemistryID(const std::wstring& value) { chemistryID = value; }
    void setHenrysConstantID(const std::wstring& value) { henrysConstantID = value; }
    void setComponent(const Array<std::wstring>& value) { components = value; }
    void setMoleFraction(const Array<double>& value) { moleFraction = value; }
    void setTemperature(double value) { temperature = value; }
    void setPressure(double value) { pressure = value; }

    // Results, in the order of the components.
    Array<double> getProperty() const { return propertyValues; }
    Array<double> getL1MoleFraction() const { return l1MoleFraction; }
    Array<double> getL2MoleFraction() const { return l2MoleFraction; }
    Array<double> getVMoleFraction() const { return vMoleFraction; }
    double getVaporFraction() const { return vaporFraction; }
    double getL2Fraction() const { return l2Fraction; }

    // The array text of the interface: a space, then "$" and each value.
    static void DoubleArrToString(int n, double* values, std::wstring& out);
    static void IntArrToString(int n, int* values, std::wstring& out);
    static void ParseInString(const std::wstring& in, Array<std::wstring>& out);
    // Divides each of the n values by sum; nothing when sum is 0.
    static void normalizeMoleFraction(double* values, double sum, int n);

    // The wrappers around the interface operations. Each does nothing without a connection,
    // shows its message when the operation fails, reads the returned texts back in every
    // case, and returns the operation's status (0 without a connection).
    long CalcPropEx(double T, double P, double* x, int c, int n, int nameLen, int nProp,
                    int propLen, const Array<std::wstring>& phaseNames, int nPhase, int phaseLen,
                    const std::wstring& mixture, int mixLen, double* results, int capacity,
                    int expected, int* status, int& err);
    long CalcEquilibriumEx(const char* flashType, double T, double P, double* x, int n, int nameLen,
                           int nProp, int propLen, double* o1, double* o2, double* o3, double* o4,
                           double* o5, double* a1, double* a2, double* a3, double* results,
                           int capacity, int expected, int* status, int& err);
    long SwapGlobalPropertySpecEx(int flag, int* err);
    long GetCalculateErrorsExe(LongCounters& longCounters, IntCounters& intCounters);
    static void SetIntToLong(const IntCounters& from, LongCounters& to);
    static void SetLongToInt(const LongCounters& from, IntCounters& to);

    // Calculations. Property of the first liquid after a three-phase flash, or of the given
    // composition; results in propertyValues and l1MoleFraction.
    void calculateProperty();
    void calculatePropertyAfterFlash();
    // Two-phase and three-phase flashes at the object's temperature and pressure.
    void calculateEquilibrium();
    void calculateEquilibrium3();

    // Once per process.
    static bool _OrvanePropertiesInstalled;
    static bool _InstallationChecked;
    static void* _LoadHandleOrvaneProperties;
    static std::wstring _OrvanePropertiesLibraryName;
    static std::wstring _PreviousTemplate;
    static LibraryFunction Init_Template;
    static LibraryFunction Init_Template2;
    static LibraryFunction Init_Template3;
    static LibraryFunction CalcProp;
    static LibraryFunction CalcEquilibrium;
    static LibraryFunction SwapGlobalPropertySpec;
    static LibraryFunction GetCalculationErrors;
    static LibraryFunction Release_Template;
    static void* hLibModule;
    static ITermoSocetLibExeControl* mpITemoSocetLibAccessControl;

private:
    struct Workspace;

    // Normalised composition, host notification, template and global property spec.
    std::optional<Workspace> prepare();
    // True when the counters fetched after err (1 or 2 where allowed) report a failure.
    bool countersReportFailure(int err, bool oneCounts, int* counter1 = nullptr);
    // Property of composition x of the liquid: CalcPropEx plus its error check.
    bool liquidProperty(Workspace& w, double* x, int expected);
    // Overwrites or appends results[i] and 0 for the first n values.
    void storeSingleLiquid(const Workspace& w);
    void flash(const char* flashType, bool threePhase);
    // Whether every value a flash would store is finite.
    static bool finiteFlash(const Workspace& w, bool threePhase);

    double temperature = 0;
    Array<double> moleFraction;
    Array<double> l1MoleFraction;
    Array<double> l2MoleFraction;
    Array<double> vMoleFraction;
    double vaporFraction = 0;
    double l2Fraction = 0;
    double pressure = 0;
    std::wstring phase;
    std::wstring property;
    Array<std::wstring> components;
    Array<double> propertyValues;
    std::wstring propertyPackage;
    std::wstring henrysConstantID;
    std::wstring propertySpec;
    std::wstring chemistryID;
};
