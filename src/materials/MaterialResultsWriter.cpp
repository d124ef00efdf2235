#include "materials/MaterialResultsWriter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "db/PropertyRowTable.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

constexpr PHASE kWrittenPhases[] = {LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2};

// Opens the three sets in the order they are written; the first that cannot open has
// shown why, and writing to it then fails with the engine's error.
void openResultsSets(qxm::Database* database) {
    if (!CRThermodynamicPhaseSet::Instance()->OpenSet(database)) return;
    if (!CRPhaseComponentsSet::Instance()->OpenSet(database)) return;
    CRSizeDistributionSet::Instance()->OpenSet(database);
}

// One transaction on each database the sets write to: they share one, unless a set could
// not open on the first database and opened on a later one. Rolled back unless committed;
// inside a transaction of the host's it is a savepoint, so that a refused row takes back
// this material's rows and leaves the host's earlier work in its transaction.
class ResultsTransaction {
public:
    ResultsTransaction() {
        const qxm::ResultsRecordSet* sets[] = {CRThermodynamicPhaseSet::Instance(),
                                               CRPhaseComponentsSet::Instance(),
                                               CRSizeDistributionSet::Instance()};
        std::vector<std::shared_ptr<qxm::Connection>> begun;
        for (const qxm::ResultsRecordSet* set : sets) {
            const std::shared_ptr<qxm::Connection>& connection = set->connection();
            if (!connection || std::find(begun.begin(), begun.end(), connection) != begun.end())
                continue;
            begun.push_back(connection);
            levels_.push_back(std::make_unique<qxm::Transaction>(connection));
        }
    }
    void commit() {
        for (const std::unique_ptr<qxm::Transaction>& level : levels_) level->commit();
    }

private:
    std::vector<std::unique_ptr<qxm::Transaction>> levels_;
};

// The owner column chosen by the owner kind takes the identifier; every other kind is a
// utility.
void setOwner(CRThermodynamicPhaseSet& row, const std::wstring& ownerKind, long ownerID) {
    if (qxm::equalsNoCase(ownerKind, L"Stream"))
        row.SetStreamID(ownerID);
    else if (qxm::equalsNoCase(ownerKind, L"Contents"))
        row.SetContentsID(ownerID);
    else if (qxm::equalsNoCase(ownerKind, L"Air-Emission"))
        row.SetAirEmissionID(ownerID);
    else
        row.SetUtilityID(ownerID);
}

const Mixture& mixtureOf(const Material& material, PHASE ph) {
    return *material.getPhase(ph)->getMixture();
}

// The identifier results name a component by: the one its redirection row names, if any.
long resultsComponentID(const PureComponent& component) {
    qxm::SeekingPropertyRows rows(component.getComponentID());
    return qxm::redirectionTarget(rows).value_or(component.getComponentID());
}

}  // namespace

namespace qxm {

void MaterialResultsWriter::writeComposition(Database* database, const std::wstring& ownerKind,
                                             long ownerID, const std::wstring& sizeUnit) const {
    bool anyComponents = false;
    for (PHASE ph : kWrittenPhases)
        anyComponents |= mixtureOf(material_, ph).getNumPureComponent() > 0;
    if (!anyComponents) return;

    openResultsSets(database);
    ResultsTransaction transaction;
    for (PHASE ph : kWrittenPhases)
        writePhaseComposition(database, ownerKind, ownerID, ph, sizeUnit);
    transaction.commit();
}

void MaterialResultsWriter::writePhaseComposition(Database* database, const std::wstring& ownerKind,
                                                  long ownerID, PHASE ph,
                                                  const std::wstring& sizeUnit) const {
    if (!isPhase(ph)) return;
    const Mixture& phaseMixture = mixtureOf(material_, ph);
    if (phaseMixture.getNumPureComponent() == 0) return;

    CRThermodynamicPhaseSet& phaseRow = *CRThermodynamicPhaseSet::Instance();
    phaseRow.AddNew();
    setOwner(phaseRow, ownerKind, ownerID);
    phaseRow.SetPhase(Material::getPhaseDisplayName(ph));
    phaseRow.SetMolarPhaseFraction(material_.getPhaseFraction(ph));
    phaseRow.SetVolumePhaseFraction(material_.getVolumePhaseFraction(ph));
    phaseRow.SetMassPhaseFraction(material_.getMassPhaseFraction(ph));
    phaseRow.Update();
    phaseRow.MoveToLastModified();
    const long phaseRowID = phaseRow.GetPhaseID();

    CRPhaseComponentsSet& componentRow = *CRPhaseComponentsSet::Instance();
    const double T = material_.getTemperature();
    for (int i = 0; i < phaseMixture.getNumPureComponent(); ++i) {
        componentRow.AddNew();
        componentRow.SetPhaseID(phaseRowID);
        componentRow.SetComponentID(resultsComponentID(*phaseMixture.getComponent(i)));
        componentRow.SetMoleFraction(phaseMixture.getMoleFraction(i));
        componentRow.SetVolumeFraction(phaseMixture.getVolumeFraction(i, T, kStandardAtmosphere));
        componentRow.SetMassFraction(phaseMixture.getMassFraction(i));
        componentRow.Update();
    }
    writePhaseSizeDistribution(database, phaseRowID, ph, sizeUnit);
}

void MaterialResultsWriter::writePhaseSizeDistribution(Database*, long phaseRowID, PHASE ph,
                                                       const std::wstring& sizeUnit) const {
    if (!isPhase(ph) || mixtureOf(material_, ph).getNumPureComponent() == 0) return;
    CRSizeDistributionSet& intervalRow = *CRSizeDistributionSet::Instance();
    for (const SizeDistributionElement& interval : material_.getPhaseSizeDistribution(ph)) {
        intervalRow.AddNew();
        intervalRow.SetPhaseID(phaseRowID);
        intervalRow.SetLowerLimit(InternalToUser(sizeUnit, interval.lowerLimit, 0, 0));
        intervalRow.SetUpperLimit(InternalToUser(sizeUnit, interval.upperLimit, 0, 0));
        intervalRow.SetMassFraction(interval.massFraction);
        intervalRow.SetIntervalUOM(sizeUnit);
        intervalRow.Update();
    }
}

}  // namespace qxm
