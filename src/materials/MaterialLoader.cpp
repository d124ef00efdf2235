#include "materials/MaterialLoader.h"

#include <optional>
#include <string>

#include "db/LoadingLock.h"
#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/db/CCellTypeSet.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/db/CSizeDistributionSet.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"

namespace {

using qxm::equalsNoCase;
using qxm::kNotSet;

constexpr const wchar_t* kMaterialNotFound = L"Could not find material while reading process!";
// Amounts at or below this are no part of a mixture.
constexpr double kNegligibleAmount = 1e-12;
constexpr long kNoCellContext = -1;

std::wstring quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

// How a message names the material it is about.
std::wstring materialLabel(const Material& material) {
    return L"Material " + quoted(material.getName()) + L" (" +
           std::to_wstring(material.getMaterialID()) + L")";
}

std::optional<PHASE> cellPhaseNamed(const std::wstring& text) {
    const std::optional<PHASE> ph = qxm::phaseNamed(text);
    return ph == CELL1 || ph == CELL2 ? ph : std::nullopt;
}

// A component the materials database has a master row for (or that is loaded already).
bool componentExists(long componentID) {
    if (ComponentRegistry::Instance()->find(componentID)) return true;
    CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
    const bool found = common.OpenSet(componentID, L"", L"") && !common.IsEOF();
    common.CloseSet();
    return found;
}

// One mixture row ready to be added: its component and its amount in internal units.
struct MixtureRow {
    PureComponent component;
    double amount;
    std::wstring phaseText;
};

// Every mixture row of material, in row order, with its amount converted at T and P (the
// component's density and molecular weight turn mass and volume units into moles). A row
// naming a component the database does not have is left out with a message.
template <class Visit>
void forEachMixtureRow(const Material& material, double T, double P, Visit&& visit) {
    CMixtureSet rows;
    if (!rows.OpenSet(material.getMaterialID())) return;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const long componentID = rows.GetComponentID();
        if (!componentExists(componentID)) {
            qxm::showMessage(materialLabel(material) + L" names component " +
                             std::to_wstring(componentID) +
                             L", which is not in the materials database; the row is left out.");
            continue;
        }
        PureComponent component(componentID);
        const double amount =
            UserToInternal(rows.GetAmountUOM(), rows.GetAmount(), component.getMolecularWeight(),
                           component.getDensity(T, P));
        visit(MixtureRow{component, amount, rows.GetPhase()});
    }
    rows.CloseSet();
}

// The stored value, or the material's own where none is stored.
double storedOr(double stored, double fallback) {
    return stored != kNotSet ? stored : fallback;
}

}  // namespace

namespace qxm {

Array<SizeDistributionElement> MaterialLoader::readSizeDistribution(long materialID, PHASE ph) {
    Array<SizeDistributionElement> distribution;
    CSizeDistributionSet rows;
    if (rows.OpenSet(materialID, phaseToName(ph))) {
        for (; !rows.IsEOF(); rows.MoveNext()) {
            rows.ConvertUserToInternalUnits();
            distribution.add({rows.GetLowerLimit(), rows.GetUpperLimit(), rows.GetMassFraction()});
        }
    }
    rows.CloseSet();
    Material::normalizeSizeDistribution(distribution);
    return distribution;
}

void MaterialLoader::createUtilityFromComponentID(long componentID) {
    const LoadingLock loading;
    PureComponent component(componentID);
    material_.name_ = component.getCommonName();
    component.setMaterialID(componentID);
    material_.addPureComponentToPhaseInMaterial(component.getPHASE(), component, 1.0);
}

void MaterialLoader::createFromMaterialID(long materialID, long cellContext) {
    // One thread at a time reads through the shared record sets and the registry.
    const LoadingLock loading;
    Materials* registry = Materials::Instance();
    if (const Material* registered = registry->GetMaterial(materialID)) {
        material_ = *registered;
        return;
    }
    CMaterialSet& master = *CMaterialSet::Instance();
    if (!master.OpenSet(materialID, L"") || master.IsEOF()) {
        showMessage(kMaterialNotFound);
        master.CloseSet();
        return;
    }
    master.ConvertUserToInternalUnits();
    material_.name_ = master.MaterialName;
    material_.setMaterialID(static_cast<int>(materialID));
    material_.setCondition(master.AvailableTemperature, master.AvailablePressure);

    const std::wstring& kind = master.MaterialType;
    if (equalsNoCase(kind, L"PureComp")) {
        addOwnComponent(materialID);
    } else if (equalsNoCase(kind, L"Mixture")) {
        addMixtureRows();
    } else if (equalsNoCase(kind, L"Cell")) {
        // Without a step there is no cell phase: the material is not complete, and so not
        // registered.
        if (cellContext == kNoCellContext) {
            master.CloseSet();
            return;
        }
        addCellRows(cellContext, storedOr(master.AvailableTemperature, material_.getTemperature()),
                    storedOr(master.AvailablePressure, material_.getPressure()));
    }

    master.ConvertUserToInternalUnits(material_.getMolecularWeight(), material_.getDensity());
    material_.cost_ = master.Cost != kNotSet ? master.Cost : 0.0;
    material_.measuredDensity_ = master.MeasuredDensity != kNotSet ? master.MeasuredDensity : 0.0;
    master.CloseSet();
    registry->AddMaterial(&material_);
}

// A material that is a single component: its own rows, in the component's phase. Its size
// rows join a phase that has no fraction yet or has a distribution already.
void MaterialLoader::addOwnComponent(long componentID) {
    PureComponent component(componentID);
    const PHASE ph = component.getPHASE();
    const double fractionBefore = material_.getPhaseFraction(ph);
    const int intervalsBefore = material_.getPhaseSizeDistribution(ph).getSize();
    material_.addPureComponentToPhaseInMaterial(ph, component, 1.0);
    const Array<SizeDistributionElement> sizes = readSizeDistribution(componentID, ph);
    if (sizes.getSize() > 0 && (fractionBefore <= 0 || intervalsBefore > 0))
        material_.updatePhaseSizeDistribution(ph, sizes);
}

// Each amount is added on the basis of the total before it, so that all count as absolute.
// A row without a phase text of its own keeps the phase of the row before; the first row
// has none to keep and is left out when its text names no phase.
void MaterialLoader::addMixtureRows() {
    double total = 0;
    std::optional<PHASE> phase;
    forEachMixtureRow(
        material_, material_.getTemperature(), material_.getPressure(), [&](const MixtureRow& row) {
            if (const std::optional<PHASE> named = phaseNamed(row.phaseText)) phase = named;
            if (!phase) {
                showMessage(materialLabel(material_) + L": the phase " + quoted(row.phaseText) +
                            L" of component " + std::to_wstring(row.component.getComponentID()) +
                            L" is none of Liquid1, Liquid2, Gas, Solid, Cell1 and "
                            L"Cell2; the row is left out.");
                return;
            }
            material_.setMaterialBasis(total);
            if (row.amount <= kNegligibleAmount) return;
            material_.addPureComponentToPhaseInMaterial(*phase, row.component, row.amount);
            total += row.amount;
        });
    const Array<SizeDistributionElement> sizes =
        readSizeDistribution(material_.getMaterialID(), SOLID);
    material_.updatePhaseSizeDistribution(SOLID, sizes);
}

// The step's cell types place every component of a cell material in one cell phase.
void MaterialLoader::addCellRows(long stepID, double T, double P) {
    CCellTypeSet cellTypes;
    cellTypes.OpenSet(stepID, material_.getMaterialID());
    const std::wstring cellPhaseText = cellTypes.GetCellPhase();
    cellTypes.CloseSet();
    const std::optional<PHASE> cellPhase = cellPhaseNamed(cellPhaseText);
    if (!cellPhase) {
        showMessage(materialLabel(material_) + L": the cell phase " + quoted(cellPhaseText) +
                    L" of step " + std::to_wstring(stepID) +
                    L" is neither cell1 nor cell2; its components are left out.");
        return;
    }
    double total = 0;
    forEachMixtureRow(material_, T, P, [&](const MixtureRow& row) {
        material_.setMaterialBasis(total);
        material_.addPureComponentToPhaseInMaterial(*cellPhase, row.component, row.amount);
        total += row.amount;
    });
}

}  // namespace qxm
