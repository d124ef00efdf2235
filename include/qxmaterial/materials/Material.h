#pragma once

#include <array>
#include <initializer_list>
#include <iosfwd>
#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/export.h"
#include "qxmaterial/materials/Composition.h"
#include "qxmaterial/materials/SizeDistributionElement.h"
#include "qxmaterial/materials/ThermoPhase.h"
#include "qxmaterial/materials/ThermoState.h"

namespace qxm {
class Database;
class MaterialLoader;
}  // namespace qxm

// A process material: a name, an identifier, a cost, a temperature and pressure, and six
// phases (LIQUID1 ... CELL2), each with its own mixture and size distribution. The material
// keeps the molar fraction of its total amount in each phase, the list of present phases
// (a fraction above 0 or at least one component) and the mean molecular weight.
//
// Components enter through addPureComponentToPhaseInMaterial with amounts in one amount
// unit: set the total the fractions refer to with setMaterialBasis before each addition of
// an absolute amount; after it every fraction refers to a basis of 1.
//
//     Material m;
//     m.setMaterialBasis(0);
//     m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1);    // LIQUID1 1
//     m.setMaterialBasis(1);
//     m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 1);   // LIQUID1 0.5, VAPOR 0.5
//
// Copies have their own phases. Stream and contents materials are numbered by two
// process-wide counters.
class QXM_API Material {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);
    virtual ~Material() = default;

    // Identity and counters.
    const std::wstring& getName() const { return name_; }
    void setName(const std::wstring& name) { name_ = name; }
    int getMaterialID() const { return materialID_; }
    // The registry finds a registered material under the identifier it is given.
    void setMaterialID(int id);
    // The next number of the stream (contents) counter.
    void setStreamID();
    void setContentsID();
    // Both counters back to 1, or one counter to n.
    static void initializeCounters();
    static void initializeStreamCounter(int n);
    static void initializeContentsCounter(int n);
    double getCost() const { return cost_; }
    void setCost(double cost) { cost_ = cost; }
    double getMaterialBasis() const { return materialBasis_; }
    // Stores b when b >= 0 (and a number); a negative b is ignored.
    void setMaterialBasis(double b);

    // Phases and fractions. A value that is no phase gives null or 0 and changes nothing.
    ThermoPhase* getPhase(PHASE ph);
    const ThermoPhase* getPhase(PHASE ph) const;
    // Takes over the phase of p's kind (mixture and size distribution); a material without
    // a present phase ends with this phase at fraction 1.
    void setPhase(const ThermoPhase& p);
    double getPhaseFraction(PHASE ph) const;
    double getPhaseFraction(const ThermoPhase& p) const;
    // Stores the fraction; no normalisation.
    void setPhaseFraction(PHASE ph, double fraction);
    void countPhasesPresent();
    int getNumberOfPhases();
    // Rescales the phase fractions for an amount added to phase ph on a basis of
    // materialBasis.
    void normalizePhaseFractions(PHASE ph, double amount);
    void setPhaseBasisInPhase(PHASE ph, double b);
    // Adds (or, negative, withdraws) an amount of a component to a phase and rescales the
    // phase fractions; a phase outside the six gets a message and changes nothing.
    void addPureComponentToPhaseInMaterial(PHASE ph, const PureComponent& component, double amount);
    // Sum over the present phases of fraction × molecular weight of the phase's mixture.
    void setMolecularWeight();
    double getMolecularWeight() const { return molecularWeight_; }

    // Conditions: a missing or non-physical temperature (and a missing or negative pressure)
    // becomes the ambient value; a pressure of 0 is kept by setPressure.
    double getTemperature() const { return state_.getTemperature(); }
    double getPressure() const { return state_.getPressure(); }
    void setTemperature(double T);
    void setPressure(double P);
    void setCondition(double T, double P);

    // Components. Per phase: copies of the entries, their identifiers and common names.
    Array<Composition> getCompositionListInPhase(PHASE ph) const;
    Array<long> getIDsOfComponentsInPhase(PHASE ph) const;
    Array<std::wstring> getNamesOfComponentsInPhase(PHASE ph) const;
    // Every distinct component, phase by phase in the order LIQUID1, LIQUID2, SOLID, VAPOR,
    // CELL1, CELL2; first occurrence wins.
    Array<PureComponent> getPureComponentList() const;
    int getNumberOfComponents() const { return getPureComponentList().getSize(); }
    // Over the present phases, weighted by their fractions.
    double getMoleFraction(const PureComponent& component) const;
    // In one phase when it is present, else 0.
    double getMoleFractionInPhase(PHASE ph, const PureComponent& component) const;

    // Bulk properties at T (K) and P (Pa), each combining the phase values of the mixtures
    // with the phase fractions; a measured density, viscosity or heat capacity replaces the
    // computed value of the condensed phases. The forms without arguments use the state;
    // a temperature or pressure at 0 or below is then the ambient value.
    //
    // Density: condensed phases at one atmosphere, the vapour at P, molar volumes added.
    double getDensity(double T, double P) const;
    double getDensity() const;
    // Mole-weighted; terms without a positive value are left out.
    double getHeatCapacity(double T) const;
    double getHeatCapacity() const;
    // Mass-weighted over every phase but the solid; terms without a positive value left out.
    double getViscosity(double T) const;
    double getViscosity() const;
    // Mass-weighted over the six phases.
    double getThermalConductivity(double T) const;
    double getThermalConductivity() const;
    // Of the two liquids, mole-weighted; of the vapour (condensation).
    double getHeatOfVaporization(double T) const;
    double getHeatOfVaporization() const;
    double getHeatOfCondensation(double T) const;
    double getHeatOfCondensation() const;
    // The heat (J/kmol) that brings one mole from T1 to T2: the mean heat capacity over the
    // interval times T2 - T1.
    double getHeatPerMole(double T1, double T2) const;
    // Raises (Q > 0) or lowers the temperature by the heat Q (J/kmol) added to one mole.
    void heatOneMole(double Q);
    // Raoult's law over the two liquids: every component once, through the liquid in which
    // it is more concentrated, optionally times its activity coefficient; 0 for T <= 0.
    double getLiquidVaporPressure(double T, bool useActivity) const;
    double getVaporPressureForThisComposition(const Composition& entry, double T,
                                              bool useActivity) const;

    // Activity coefficients and Henry's constants of the phase's entries, found by component
    // identifier: 1e35 for a component the phase does not hold (and for a value that is no
    // phase); setting changes nothing there.
    double getActivityCoefficient(PHASE ph, const PureComponent& component) const;
    double getHenrysConstant(PHASE ph, const PureComponent& component) const;
    void setActivityCoefficient(PHASE ph, const PureComponent& component, double value);
    void setHenrysConstant(PHASE ph, const PureComponent& component, double value);

    // Activity coefficients of the components ids of phase ph from a property package of the
    // external property system, at the material's temperature and pressure, each component
    // under its external name (PureComponent::getOvexName). Identifiers the phase does not
    // hold are left out. A chemistry of electrolytes ("C-1") is selected when one of the
    // components is carbon dioxide, sulfuric, nitric or phosphoric acid, ammonia or hydrogen
    // chloride (by CAS code, hyphens ignored).
    //
    // With afterFlash 0 the liquid is flashed first; when it splits into two liquids the
    // phase is rebuilt from the first liquid: the components sent take the first liquid's
    // proportions (those absent from it leave the phase) and the phase's other components
    // keep their proportions relative to the components sent, with their coefficients and
    // Henry's constants. The entry kept through the rebuild is that of the first identifier
    // with a share in the first liquid (ids[0] whenever ids[0] has one), and the phase
    // fractions of the material do not change. With afterFlash non-zero the given
    // composition is evaluated and only the coefficients change. Without the external
    // system, or without a result, the material is left as it was.
    void setActivityCoefficient(PHASE ph, const std::wstring& package, const Array<long>& ids,
                                const std::wstring& propertySpec, int afterFlash);
    // Henry's constants of the components ids, pressure times the liquid fugacity coefficient
    // from the external system (Henry's-constant set "H" + henrySet), stored on the LIQUID1
    // entries of the components (not on ph). Identifiers the phase does not hold are sent
    // without a name and a share of 0. Without a result every component takes the liquid
    // vapour pressure of the material (getLiquidVaporPressure at its temperature, without
    // activity). propertySpec "IDEAL" (exactly so) switches Henry's constants off: nothing
    // changes.
    void setHenrysConstant(PHASE ph, const std::wstring& package, const Array<long>& ids,
                           const std::wstring& henrySet, const std::wstring& propertySpec);

    // Per phase; 0 for a value that is no phase. The vapour's density is at (T, P), the
    // others' at one atmosphere (or the measured density).
    double getPhaseDensity(PHASE ph) const;
    double getPhaseMolecularWeight(PHASE ph) const;
    // 0 for a material without molecular weight.
    double getMassPhaseFraction(PHASE ph) const;
    double getVolumePhaseFraction(PHASE ph) const;
    double getComponentDensityInPhase(PHASE ph, const PureComponent& component) const;
    double getComponentHeatCapacityInPhase(PHASE ph, const PureComponent& component) const;

    // Environmental sums: mass-weighted, the heating value mole-weighted.
    double getBOD() const;
    double getCOD() const;
    double getTOC() const;
    double getThOD() const;
    double getNitrogen() const;
    double getBTUContent() const;

    // The material without its vapour: what is pumped or poured from vessel to vessel.
    double getTransferDensity(double T) const;
    double getTransferDensity() const;
    double getTransferHeatCapacity() const;
    double getTransferMolecularWeight() const;
    double getTransferViscosity() const;

    // Measured values set by the host (0: not measured); a not-set value (1e35) leaves the
    // stored one.
    double getMeasuredDensity() const { return measuredDensity_; }
    double getMeasuredViscosity() const { return measuredViscosity_; }
    double getMeasuredHeatCapacity() const { return measuredHeatCapacity_; }
    void setMeasuredDensity(double value);
    void setMeasuredViscosity(double value);
    void setMeasuredHeatCapacity(double value);

    // Particle size distributions.
    Array<SizeDistributionElement> getPhaseSizeDistribution(PHASE ph) const;
    void setPhaseSizeDistribution(PHASE ph, const Array<SizeDistributionElement>& distribution);
    // Divides every mass fraction by their sum; a list whose sum is 0 (or no number) is
    // left as it is.
    static void normalizeSizeDistribution(Array<SizeDistributionElement>& distribution);
    void normalizePhaseSizeDistribution(PHASE ph);
    // VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2.
    void normalizeAllPhaseSizeDistribution();
    // The empty interval (mass fraction 0) between two distributions that do not overlap or
    // touch; empty otherwise.
    static Array<SizeDistributionElement> identifyImplicitSizeDistribution(
        const Array<SizeDistributionElement>& a, const Array<SizeDistributionElement>& b);
    // Merges incoming into the phase's distribution on the grid of their upper limits, each
    // element's mass spread over the grid intervals it covers in proportion to their widths.
    // Not normalised.
    void updatePhaseSizeDistribution(PHASE ph, const Array<SizeDistributionElement>& incoming);

    // Loading from the materials database of the project.
    //
    // Loads material materialID into this object: a copy of the registered material when
    // the registry holds one; otherwise its master row, its components with their amounts
    // (a "PureComp" material is its own component, a "Mixture" or "Cell" material has
    // mixture rows), its size distributions, cost and measured density, and then a copy is
    // registered. cellContext is -1, or the step whose cell types place the components of a
    // "Cell" material in CELL1 or CELL2 (a "Cell" material read with -1 keeps only its name
    // and conditions and is not registered). "Could not find material while reading
    // process!" when the database has no such material. Rows that cannot be placed (a
    // component the database does not have, a phase that is none of the six, a cell phase
    // that is neither cell phase) are left out with a message naming the material.
    void createFromMaterialID(long materialID, long cellContext);
    // A one-component material of the component, named after it, in the component's own
    // phase; the material's identifier stays and nothing is registered. The text is not
    // used.
    void createUtilityFromComponentID(long componentID, const std::wstring& unused);
    // The size intervals of the material in internal units, normalised (every row of the
    // material, whatever phase it names).
    Array<SizeDistributionElement> readSizeDistribution(long materialID, PHASE ph);

    // Results output. Writes the composition into the results database the host has open:
    // for each phase with components (LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2) a
    // [ThermodynamicPhase] row, a [PhaseComponents] row per component and a [SizeDistribution]
    // row per interval, the limits in sizeUnit. ownerKind "Stream", "Contents" or
    // "Air-Emission" (in any case) names the owner column that takes ownerID; any other kind
    // is a utility. The material's rows are written in one transaction: all of them or none.
    // A database that is closed or lacks a table is shown as a message by the record set;
    // the failed write then throws qxm::DbError, as does any row the engine refuses (a
    // read-only database), and nothing of the material is left.
    void writeCompositionToDB(qxm::Database* database, const std::wstring& ownerKind, long ownerID,
                              const std::wstring& sizeUnit) const;

    // Composition reports: appended to a report the host has open, phase by phase
    // (LIQUID1 ... CELL2, phases without components left out), the phase name, its mass
    // fraction in the material and each component's mass fraction in the phase, in
    // fixed-width columns aligned as the stream's adjustment says, lines ending in CR LF.
    // The four entry points write the same text.
    void printComposition(std::wostream& out) const;
    void printStreamComposition(std::wostream& out) const;
    void printContentsComposition(std::wostream& out) const;
    void printAirEmissionStreamComposition(std::wostream& out) const;
    // The block of one phase; nothing when its mixture has no components.
    void printPhaseComposition(std::wostream& out, PHASE ph) const;

    // The name results and reports give a phase: "Liquid1", "Liquid2", "Gas", "Solid",
    // "Cell1", "Cell2"; the empty string for a value that is no phase.
    static std::wstring getPhaseDisplayName(PHASE ph);

private:
    // Loading fills the members a host does not set (the name from the database, cost and
    // measured density as stored).
    friend class qxm::MaterialLoader;

    void copyFrom(const Material& other);
    ThermoPhase& phase(PHASE ph) { return phases_[static_cast<std::size_t>(ph)]; }
    const ThermoPhase& phase(PHASE ph) const { return phases_[static_cast<std::size_t>(ph)]; }
    // The present index of ph, or -1.
    int presentIndex(PHASE ph) const;
    double& phaseFraction(PHASE ph) { return phaseFractions_[static_cast<std::size_t>(ph)]; }
    double fraction(PHASE ph) const { return phaseFractions_[static_cast<std::size_t>(ph)]; }
    const Mixture& mixture(PHASE ph) const { return *phase(ph).getMixture(); }
    // The state's values, or the ambient ones where they are not positive.
    double conditionTemperature() const;
    double conditionPressure() const;
    // The condensed phases' density at T and one atmosphere, or the measured density.
    double condensedDensity(PHASE ph, double T) const;
    // Sum over the phases of weight(phase) × mixture value(phase); with positiveOnly, terms
    // whose value is not positive are left out.
    template <class Weight, class Value>
    double sumOver(std::initializer_list<PHASE> phases, Weight weight, Value value,
                   bool positiveOnly) const;
    // Sum over the six phases of mass phase fraction × value(mixture).
    template <class Value>
    double massWeightedSum(Value value) const;
    double transferFraction(PHASE ph) const;
    // The rows of one phase, and its size intervals under the phase row phaseRowID.
    void writePhaseCompositionToDB(qxm::Database* database, const std::wstring& ownerKind,
                                   long ownerID, PHASE ph, const std::wstring& sizeUnit) const;
    void writePhaseSizeDistributionToDB(qxm::Database* database, long phaseRowID, PHASE ph,
                                        const std::wstring& sizeUnit) const;

    static int _StreamCounter;
    static int _ContentsCounter;

    std::wstring name_;
    int materialID_ = 0;
    int numberOfPhases_ = 0;
    double cost_ = 0;
    std::array<ThermoPhase, qxm::kPhaseCount> phases_;
    ThermoState state_;
    double molecularWeight_ = 0;
    Array<ThermoPhase*> presentPhases_;  // into phases_, in PHASE order
    std::array<double, qxm::kPhaseCount> presentPhaseFractions_{};
    std::array<double, qxm::kPhaseCount> phaseFractions_{};
    double measuredDensity_ = 0;
    double measuredViscosity_ = 0;
    double measuredHeatCapacity_ = 0;
    double materialBasis_ = 0;
};
