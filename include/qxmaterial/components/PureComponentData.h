#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qxmaterial/components/ContinuedPolynomial.h"
#include "qxmaterial/components/Dippr101Form.h"
#include "qxmaterial/components/Dippr105Form.h"
#include "qxmaterial/components/ExtendedAntoineForm.h"
#include "qxmaterial/components/LastValueCache.h"
#include "qxmaterial/components/PropertyDefaults.h"
#include "qxmaterial/components/PropertySource.h"
#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/export.h"
#include "qxmaterial/units/ResolvedUnit.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxm {
class PropertyRowSource;
class PureComponentArrays;
class PureComponentProperties;
struct MixtureTerm;
}  // namespace qxm

// Everything the library knows about one pure component: names, phase, constants, the fixed
// values that override correlations, and the temperature-correlation parameter sets with
// their units. Filled once from the component's property rows of the materials database;
// every property question is then answered in memory.
//
// Internal units: K, Pa, kmol, J/kmol, J/kmol-K, kmol/m3, Pa s, W/m-K. Constants are held in
// internal units (where they are converted on load); the coefficients of a parameter set
// stay in the units they were stored in, named by the set's unit strings. A missing double
// is 1e35, a missing 16-bit integer 13825.
//
// One object exists per component, owned by the ComponentRegistry and shared by the
// PureComponent handles that count themselves in its use count.
//
// Threads: the property getters may be called from any number of threads at once (the
// heat-capacity cache is safe for that); loading (the constructor from an identifier,
// updateFromDatabase) may run on several threads, one load at a time under the library's
// loading lock. The setters are not to race with the getters.
//
// A liquid's DIPPR 100 heat capacity and conductivity, DIPPR 101 viscosity and DIPPR 105
// density, the extended vapour-pressure equation, and the phase and molecular weight, are
// answered inline (below the class), so that
// a host's call is the equation and its conversions; every other form is computed in the
// library.
class QXM_API PureComponentData {
public:
    // Selects one of the two units of a parameter set.
    enum PropVarType {
        UOM_PROPERTY = 0,     // unit of the correlated property (unit 0)
        UOM_TEMPERATURE = 1,  // unit of temperature of coefficients and bounds (unit 1)
    };
    // Selects one of the four units of an inorganic temperature-range set.
    enum InorganicVarType {
        INORGANIC_TEMPERATURE = 0,
        INORGANIC_ENERGY = 1,
        INORGANIC_ENTROPY = 2,
        INORGANIC_HEAT_CAPACITY = 3,
    };

    // Defaults only; nothing is read.
    PureComponentData();
    // Loads the component of materialID from the materials database.
    explicit PureComponentData(long materialID);
    ~PureComponentData();

    // 1 when the common names are equal (case-sensitive), else 0.
    int operator==(const PureComponentData& other) const;

    void incrementUseCount();
    void decrementUseCount();
    int getUseCount() const;

    // Reloads every member from the current rows of componentID; handles stay valid.
    void updateFromDatabase();

    // Identity and names. The setters change the loaded values in memory only.
    long getComponentID() const;
    int setMaterialID(long materialID);
    std::wstring getCommonName() const;
    void setCommonName(const std::wstring& name);
    std::wstring getAlias() const;
    std::wstring getOvexName() const;
    void setOvexName(const std::wstring& name);

    // Phase: the enum, or its database name ("SOLID" also for the cell phases).
    PHASE getPHASE() const { return phase_; }
    void setPHASE(PHASE ph) { phase_ = ph; }
    std::wstring getPhase() const;
    bool getLookupParams() const;

    // True when a vapour-pressure equation applies with "C" or "F" as its temperature unit.
    bool checkForNonAbsoluteTemperatureUnits() const;
    // True when the vapour-pressure equation has its first coefficient.
    bool checkForVaporPressureEquationParameters() const;

    // The non-empty regulatory category codes ("HAP", "VOC", ...) in stored order.
    Array<std::wstring> getRegulatoryCategories() const;

    // Constants, in internal units where they were converted on load; 1e35 when not set.
    double getMolecularWeight() const { return molecularWeight_; }
    double getTCrit() const;
    double getCriticalTemperature() const;
    double getPCrit() const;
    double getCriticalPressure() const;
    double getVCrit() const;
    double getCriticalMolarVolume() const;
    double getZCrit() const;
    double getCriticalCompressibility() const;
    double getRKTZRA() const;
    double getRackettCriticalCompressibility() const;
    double getTBoil() const;
    double getBoilingPoint() const;
    double getTFreeze() const;
    double getFreezingPoint() const;
    double getAcentricFact() const;
    double getDipoleMoment() const;
    double getSG() const;
    double getAPI() const;
    double getHCom() const;
    double getDHForm() const;
    double getDGForm() const;
    double getDHFormSolid() const;
    double getDGFormSolid() const;
    double getDHVLAtTB() const;
    double getVLStd() const;
    double getVLAtTB() const;
    double getBOD() const;
    double getCOD() const;
    double getThOD() const;
    double getTOC() const;
    double getNitrogen() const;
    double getBTUContent() const;
    double getVoidFraction() const;
    // Element i (0 to 9) of the formula; 13825 and 1e35 outside that range.
    short getAtomNo(int i) const;
    double getNoAtom(int i) const;

    // Parameter sets in stored order; an index outside the set gives 1e35. A unit selector
    // other than UOM_PROPERTY or UOM_TEMPERATURE gives an empty string.
    double getSolDensParam(int index) const;
    std::wstring getSolDensUOM(PropVarType type) const;
    double getLiqDensParam(int index) const;
    std::wstring getLiqDensUOM(PropVarType type) const;
    double getAntParam(int index) const;
    std::wstring getAntUOM(PropVarType type) const;
    double getDHVLParam(int index) const;
    std::wstring getDHVLUOM(PropVarType type) const;
    double getCPSolParam(int index) const;
    std::wstring getCPSolUOM(PropVarType type) const;
    double getCPLiqParam(int index) const;
    std::wstring getCPLiqUOM(PropVarType type) const;
    double getCPIdealGasParam(int index) const;
    std::wstring getCPIdealGasUOM(PropVarType type) const;
    double getVSolParam(int index) const;
    std::wstring getVSolUOM(PropVarType type) const;
    double getCPSPO1Param(int index) const;
    std::wstring getCPSPO1UOM(PropVarType type) const;
    // Indices 6 and 7 are exchanged: 6 gives the upper, 7 the lower temperature bound.
    double getCPIGParam(int index) const;
    std::wstring getCPIGUOM(PropVarType type) const;
    double getDHVLWTParam(int index) const;
    std::wstring getDHVLWTUOM(PropVarType type) const;
    double getMuLDIP(int index) const;
    std::wstring getMuLUOM(PropVarType type) const;
    double getMuVDIP(int index) const;
    std::wstring getMuVUOM(PropVarType type) const;
    double getKLDIP(int index) const;
    std::wstring getKLUOM(PropVarType type) const;
    double getKVDIP(int index) const;
    std::wstring getKVUOM(PropVarType type) const;
    double getSurfTensParam(int index) const;
    std::wstring getSurfTensUOM(PropVarType type) const;
    double getSolAntParam(int index) const;
    std::wstring getSolAntUOM(PropVarType type) const;
    double getWatSolParam(int index) const;
    std::wstring getWatSolUOM() const;

    // Inorganic temperature ranges: sets 0-2 (ideal gas), 0-1 (liquid), 0-6 (solid), index
    // 0-9; anything else gives 1e35, or an empty unit.
    double getIdealGasInorganicParam(int set, int index) const;
    double getLiquidInorganicParam(int set, int index) const;
    double getSolidInorganicParam(int set, int index) const;
    std::wstring getIdealGasInorganicUOM(int set, InorganicVarType type) const;
    std::wstring getLiquidInorganicUOM(int set, InorganicVarType type) const;
    std::wstring getSolidInorganicUOM(int set, InorganicVarType type) const;

    // Properties at temperature T (K) in the component's own phase, in internal units; missing
    // data give each property's default, never an error.
    // J/kmol-K; remembers the last result (value, temperature, phase), except where the value
    // is the inline polynomial, which is computed at once and shows nothing.
    double getHeatCapacity(double T);
    // Pa.
    double getVaporPressure(double T) const;
    // J/kmol.
    double getHeatOfVaporization(double T) const;
    // kmol/m3 at T (K) and P (Pa), in the own phase or in phase ph; P matters for VAPOR only.
    double getDensity(double T, double P) const { return getDensity(T, phase_, P); }
    double getDensity(double T, PHASE ph, double P) const;
    // Pa s.
    double getViscosity(double T) const;
    // W/m-K; not const because the vapour estimate asks the heat capacity.
    double getThermalConductivity(double T);

    // The same in phase ph, as though the component's own phase were ph for the call (a
    // mixture evaluates its components in its own phase); the component's phase is not
    // touched, so these may be called from any number of threads at once as well.
    double getHeatCapacity(double T, PHASE ph);
    double getViscosity(double T, PHASE ph);
    double getThermalConductivity(double T, PHASE ph);

    // Where the getter of the same name and arguments takes its value from. The branch that
    // computes a value also tells its source, so the two cannot disagree; the getters
    // themselves build nothing of it.
    qxm::PropertySource getHeatCapacitySource(double T);
    qxm::PropertySource getVaporPressureSource(double T) const;
    qxm::PropertySource getHeatOfVaporizationSource(double T) const;
    qxm::PropertySource getDensitySource(double T, double P) const;
    qxm::PropertySource getDensitySource(double T, PHASE ph, double P) const;
    qxm::PropertySource getViscositySource(double T) const;
    qxm::PropertySource getThermalConductivitySource(double T);

private:
    friend class qxm::PureComponentProperties;  // the table of the members' property rows
    friend class qxm::PureComponentArrays;      // the same correlations over arrays
    friend struct qxm::MixtureTerm;             // a mixture's copies of the inline forms

    // Copies every member, the use count and the heat-capacity cache included.
    PureComponentData(const PureComponentData& other);
    PureComponentData& operator=(const PureComponentData& other);

    // Loading: the master row, the redirection, then every property row in table order.
    void setPureComponentObjectAttributes(long materialID);
    // Decides, after loading, which getters the inline polynomial answers in a liquid phase.
    void prepareInlineForms();
    static bool isLiquid(PHASE ph) { return ph == LIQUID1 || ph == LIQUID2; }
    // The getters' calls into the library, for every form but the inline one: cold, so that a
    // caller's loop keeps its values in registers past them.
    [[gnu::cold]] double computedHeatCapacity(double T, PHASE ph);
    [[gnu::cold]] double computedThermalConductivity(double T, PHASE ph);
    [[gnu::cold]] double computedViscosity(double T, PHASE ph) const;
    [[gnu::cold]] double computedVaporPressure(double T) const;
    [[gnu::cold]] double computedDensity(double T, PHASE ph, double P) const;
    void readMaterialCommonRow(long materialID);
    void readPropertyRows(qxm::PropertyRowSource& rows);

    // Standard correlation forms (DIPPR numbering). T is in the set's temperature unit; the
    // forms test no range or domain.
    static double equation100(double T, double A, double B, double C, double D, double E);
    static double equation100Derivative(double T, double A, double B, double C, double D, double E);
    static double equation101(double T, double A, double B, double C, double D, double E);
    static double equation101Derivative(double T, double A, double B, double C, double D, double E);
    static double equation114(double T, double Tc, double A, double B, double C, double D);
    static double equation114Derivative(double T, double Tc, double A, double B, double C,
                                        double D);
    static double equation115(double T, double A, double B, double C, double D, double E);
    static double equation116(double T, double Tc, double A, double B, double C, double D,
                              double E);

    // Order of equationNumber_: which selector belongs to which correlation.
    enum EquationIndex {
        EQ_SOLID_DENSITY = 0,
        EQ_LIQUID_DENSITY,
        EQ_VAPOR_PRESSURE,
        EQ_HEAT_OF_VAPORIZATION,
        EQ_SOLID_HEAT_CAPACITY,
        EQ_LIQUID_HEAT_CAPACITY,
        EQ_IDEAL_GAS_HEAT_CAPACITY,
        EQ_SOLID_MOLAR_VOLUME,
        EQ_LIQUID_VISCOSITY,
        EQ_VAPOR_VISCOSITY,
        EQ_LIQUID_THERMAL_CONDUCTIVITY,
        EQ_VAPOR_THERMAL_CONDUCTIVITY,
        EQ_SURFACE_TENSION,
        EQ_COUNT
    };

    // Units are found in the unit table when they are read, so that a correlation converts
    // without looking a name up.
    using Units = std::array<qxm::ResolvedUnit, 2>;  // {property unit, temperature unit}
    using InorganicParams = std::array<double, 10>;
    using InorganicUnits = std::array<qxm::ResolvedUnit, 4>;  // indexed by InorganicVarType

    long componentID_ = 0;
    double molecularWeight_ = 0;
    int useCount_ = 0;
    std::wstring alias_;
    std::wstring ovexName_;
    PHASE phase_ = LIQUID1;
    double tBoil_ = qxm::kNotSet;
    double tFreeze_ = qxm::kNotSet;
    double tCrit_ = qxm::kNotSet;
    double pCrit_ = qxm::kNotSet;
    double vCrit_ = qxm::kNotSet;  // m3/kmol
    double zCrit_ = qxm::kNotSet;
    double rktzra_ = qxm::kNotSet;  // Rackett compressibility factor
    bool isWater_ = false;
    double bod_ = qxm::kNotSet, cod_ = qxm::kNotSet, thOD_ = qxm::kNotSet, toc_ = qxm::kNotSet,
           nitrogen_ = qxm::kNotSet;    // as stored
    double btuContent_ = qxm::kNotSet;  // J/kmol
    // Fixed values that replace the correlations, in internal (molar) units.
    double fixedHeatCapacity_ = qxm::kNotSet;
    double fixedLiquidDensity_ = 0;
    double fixedSolidDensity_ = 0;
    double voidFraction_ = 0;
    double fixedVaporPressure_ = qxm::kNotSet;
    double fixedHeatOfVaporization_ = qxm::kNotSet;
    double fixedThermalConductivity_ = qxm::kNotSet;
    double fixedViscosity_ = qxm::kNotSet;
    bool lookupParams_ = false;
    std::array<short, 10> atomNo_{};
    std::array<double, 10> noAtom_{};
    double dhForm_ = 0, dgForm_ = 0;
    double acentricFact_ = 0;
    double dipoleMoment_ = 0, sg_ = 0, api_ = 0;
    double hCom_ = 0;
    double vlStd_ = 0;
    double vlAtTB_ = 0;
    double dhvlAtTB_ = 0;
    double dhFormSolid_ = 0, dgFormSolid_ = 0;
    // Parameter sets: coefficients A to E, then the lower and upper temperature bound, unless
    // noted otherwise.
    std::array<double, 5> watSolParam_{};
    std::wstring watSolUOM_;
    std::array<double, 5> solAntParam_{};
    Units solAntUOM_;
    std::array<double, 7> solDensParam_{};
    Units solDensUOM_;
    std::array<double, 7> liqDensParam_{};  // element 2 is the critical temperature of its form
    Units liqDensUOM_;
    std::array<double, 9> antParam_{};  // coefficients 0-6, bounds 7 and 8
    Units antUOM_;
    std::array<double, 7> dhvlParam_{};
    Units dhvlUOM_;
    std::array<double, 7> cpSolParam_{};
    Units cpSolUOM_;
    std::array<double, 7> cpLiqParam_{};
    Units cpLiqUOM_;
    std::array<double, 7> cpIdealGasParam_{};
    Units cpIdealGasUOM_;
    std::array<double, 7> vSolParam_{};
    Units vSolUOM_;
    std::array<double, 8> cpspo1Param_{};  // coefficients 0-5, bounds 6 and 7
    Units cpspo1UOM_;
    // Coefficients 0-5, lower bound 6, upper bound 7, low-temperature form 8-10.
    std::array<double, 11> cpigParam_{};
    Units cpigUOM_;
    // Heat of vaporisation at the reference temperature, reference temperature, exponent
    // coefficients 2 and 3, element 4.
    std::array<double, 5> dhvlwtParam_{};
    Units dhvlwtUOM_;
    std::array<double, 7> muLParam_{};
    Units muLUOM_;
    std::array<double, 7> muVParam_{};
    Units muVUOM_;
    std::array<double, 7> kLParam_{};
    Units kLUOM_;
    std::array<double, 7> kVParam_{};
    Units kVUOM_;
    std::array<double, 7> surfTensParam_{};
    Units surfTensUOM_;
    // Temperature ranges of inorganic data: lower bound 0, upper bound 1, coefficients 2-9.
    std::array<InorganicParams, 7> solidInorganicParam_{};
    std::array<InorganicUnits, 7> solidInorganicUOM_{};
    std::array<InorganicParams, 2> liquidInorganicParam_{};
    std::array<InorganicUnits, 2> liquidInorganicUOM_{};
    std::array<InorganicParams, 3> idealGasInorganicParam_{};
    std::array<InorganicUnits, 3> idealGasInorganicUOM_{};
    // Equation selectors, indexed by EquationIndex.
    std::array<double, EQ_COUNT> equationNumber_{};
    std::wstring commonName_;
    // The last heat capacity computed, by phase and temperature (getHeatCapacity may be
    // called from several threads at once).
    qxm::LastValueCache heatCapacityCache_;
    // A liquid phase's heat capacity and conductivity as the inline DIPPR 100 form of
    // cpLiqParam_ and kLParam_, ready where no fixed value replaces it, the set is present
    // with the DIPPR 100 selector, and its conversions show nothing (so that the heat-capacity
    // cache it goes past would change nothing).
    qxm::ContinuedPolynomial liquidHeatCapacityForm_;
    qxm::ContinuedPolynomial liquidConductivityForm_;
    // The load these members come from, numbered across all components (so that no other
    // data, not even one made where this one was, shares it): a copy of the forms can tell
    // that it is still theirs.
    std::uint64_t revision_ = 0;
    // A liquid's DIPPR 101 viscosity and DIPPR 105 density of muLParam_ and liqDensParam_,
    // ready where no fixed value replaces them, the selector asks for the form, the
    // coefficients the form divides by are set, and the conversions show nothing.
    qxm::Dippr101Form liquidViscosityForm_;
    qxm::Dippr105Form liquidDensityForm_;
    // The extended vapour-pressure equation of antParam_ where no fixed value replaces it,
    // ready on the same terms.
    qxm::ExtendedAntoineForm vaporPressureForm_;
    std::array<std::wstring, 10> regulatoryCategory_{};

    // Correlation helpers, defined with the property calculations. Each writes where its
    // value came from into source when source is not null.
    // The three below in phase ph.
    double heatCapacity(double T, PHASE ph, qxm::PropertySource* source);
    // Heat capacity of each phase family in J/kmol-K, before the fixed value and the cache.
    double liquidHeatCapacity(double T, qxm::PropertySource* source) const;
    double vaporHeatCapacity(double T, qxm::PropertySource* source) const;
    double solidHeatCapacity(double T, qxm::PropertySource* source) const;
    double vaporPressure(double T, qxm::PropertySource* source) const;
    double heatOfVaporization(double T, qxm::PropertySource* source) const;
    // The stored vapour-pressure equation, Pa; the heat-of-vaporisation equations, J/kmol.
    double vaporPressureFromEquation(double T, qxm::PropertySource* source) const;
    double heatOfVaporizationFromEquations(double T, qxm::PropertySource* source) const;
    // Density of each phase family in kmol/m3, and the default: water at its density maximum.
    double density(double T, PHASE ph, double P, qxm::PropertySource* source) const;
    double liquidDensity(double T, qxm::PropertySource* source) const;
    double solidDensity(double T, qxm::PropertySource* source) const;
    double defaultDensity(qxm::PropertySource* source) const;
    // Transport properties of the liquid and the vapour, Pa s and W/m-K.
    double viscosity(double T, PHASE ph, qxm::PropertySource* source) const;
    double liquidViscosity(double T, qxm::PropertySource* source) const;
    double vaporViscosity(double T, qxm::PropertySource* source) const;
    double thermalConductivity(double T, PHASE ph, qxm::PropertySource* source);
    double liquidThermalConductivity(double T, qxm::PropertySource* source) const;
    double vaporThermalConductivity(double T, qxm::PropertySource* source);
};

inline double PureComponentData::getHeatCapacity(double T) {
#if QXM_INLINE_FORMS
    if (liquidHeatCapacityForm_.ready() && isLiquid(phase_))
        return liquidHeatCapacityForm_(T, qxm::correlation::kDefaultHeatCapacity);
#endif
    return computedHeatCapacity(T, phase_);
}

inline double PureComponentData::getThermalConductivity(double T) {
#if QXM_INLINE_FORMS
    if (liquidConductivityForm_.ready() && isLiquid(phase_))
        return liquidConductivityForm_(T, qxm::correlation::kDefaultThermalConductivity);
#endif
    return computedThermalConductivity(T, phase_);
}

inline double PureComponentData::getViscosity(double T) const {
#if QXM_INLINE_FORMS
    if (liquidViscosityForm_.ready() && isLiquid(phase_))
        return liquidViscosityForm_(T, qxm::correlation::kDefaultViscosity);
#endif
    return computedViscosity(T, phase_);
}

inline double PureComponentData::getDensity(double T, PHASE ph, double P) const {
#if QXM_INLINE_FORMS
    if (liquidDensityForm_.ready() && isLiquid(ph)) return liquidDensityForm_(T);
#endif
    return computedDensity(T, ph, P);
}

inline double PureComponentData::getVaporPressure(double T) const {
#if QXM_INLINE_FORMS
    if (vaporPressureForm_.ready() && phase_ != CELL1 && phase_ != CELL2)
        return vaporPressureForm_(T, 0);
#endif
    return computedVaporPressure(T);
}

inline double PureComponentData::getHeatCapacity(double T, PHASE ph) {
#if QXM_INLINE_FORMS
    if (liquidHeatCapacityForm_.ready() && isLiquid(ph))
        return liquidHeatCapacityForm_(T, qxm::correlation::kDefaultHeatCapacity);
#endif
    return computedHeatCapacity(T, ph);
}

inline double PureComponentData::getViscosity(double T, PHASE ph) {
#if QXM_INLINE_FORMS
    if (liquidViscosityForm_.ready() && isLiquid(ph))
        return liquidViscosityForm_(T, qxm::correlation::kDefaultViscosity);
#endif
    return computedViscosity(T, ph);
}

inline double PureComponentData::getThermalConductivity(double T, PHASE ph) {
#if QXM_INLINE_FORMS
    if (liquidConductivityForm_.ready() && isLiquid(ph))
        return liquidConductivityForm_(T, qxm::correlation::kDefaultThermalConductivity);
#endif
    return computedThermalConductivity(T, ph);
}
