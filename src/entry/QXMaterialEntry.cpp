#include "qxmaterial/entry/QXMaterialEntry.h"

#include <dbconnection/CDBConnectionMngr.h>

#include <cmath>

#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

QXMaterialEntry* QXMaterialEntry::_instance = nullptr;

namespace {

// The records over the materials database, then the two shared record sets they read
// through, each closed before it is freed.
void destroyMaterialRecords() {
    CQXInorganicPropertiesSet::Destroy();
    CQXPureCompPropertiesSet::Destroy();
    CQXThermoPropertiesSet::Destroy();
    CQXTransportPropertiesSet::Destroy();
    CMaterialSet::Destroy();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
}

}  // namespace

QXMaterialEntry::~QXMaterialEntry() {
    destroyMaterialRecords();
    if (_instance == this) _instance = nullptr;
}

void QXMaterialEntry::OpenProject() {
    CAmbientConditions::Instance();
    CQXInorganicPropertiesSet::Instance();
    CQXPureCompPropertiesSet::Instance();
    CQXThermoPropertiesSet::Instance();
    CQXTransportPropertiesSet::Instance();
    CMaterialSet::Instance();
    CPREFERPhysicalPropertyModelsSet::Instance();
    CRPhaseComponentsSet::Instance();
    CRSizeDistributionSet::Instance();
    CRThermodynamicPhaseSet::Instance();
    Materials::Instance()->PopulateMaterialsList();
}

// Without a materials database the ambient conditions and the material records stay; without
// a project database the preferred models stay.
void QXMaterialEntry::CloseProject() {
    if (!currentMaterialsDBPath().empty()) {
        CAmbientConditions::Destroy();
        destroyMaterialRecords();
    }
    if (currentProjectDB()) CPREFERPhysicalPropertyModelsSet::Destroy();
    CRPhaseComponentsSet::Destroy();
    CRSizeDistributionSet::Destroy();
    CRThermodynamicPhaseSet::Destroy();
    Materials::Destroy();
}

void QXMaterialEntry::AddMaterial(long materialID) {
    Materials::Instance()->AddMaterial(materialID);
}

void QXMaterialEntry::MaterialModified(long materialID) {
    CMaterialPropertySet::Destroy();
    Materials::Instance()->RemoveMaterial(materialID);
}

void QXMaterialEntry::CleanUpPureComponents() {
    Materials::Instance()->CleanUpPureComponents();
}

void QXMaterialEntry::SetOrvanePropertiesComponentNames(Array<long> componentIDs,
                                                        Array<std::wstring> names) {
    Materials::Instance()->SetOrvanePropertiesComponentNames(componentIDs, names);
}

QXMaterialEntry* QXMaterialEntry::GetQXMaterialEntry(const std::wstring& projectPath,
                                                     const std::wstring& databaseDir) {
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    if (_instance && manager && manager->GetDBPath() == projectPath) return _instance;
    if (!_instance) _instance = new QXMaterialEntry();
    if (manager) {
        manager->SetProjectPath(projectPath);
        manager->SetDatabaseDirPath(databaseDir);
    }
    return _instance;
}

double QXMaterialEntry::UserToInternal(const std::wstring& unit, double value, double mw,
                                       double density) {
    return ::UserToInternal(unit, value, mw, density);
}

double QXMaterialEntry::InternalToUser(const std::wstring& unit, double value, double mw,
                                       double density) {
    return ::InternalToUser(unit, value, mw, density);
}

namespace {

// The kinds of unit the facade's conversions take; a unit that is not in the table is left
// to the conversion, which reports it.
bool isAmountOrMass(const std::wstring& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    return !row || (row->internalUnit == L"kmol" &&
                    (row->type == qxm::kNoBasisChange || row->type == qxm::kMassToMolar));
}
bool isVolume(const std::wstring& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(unit);
    return !row || (row->internalUnit == L"kmol" && row->type == qxm::kVolumeToMolar);
}
bool sameDimension(const std::wstring& from, const std::wstring& to) {
    const qxm::UnitRow* a = qxm::UnitTable::instance().find(from);
    const qxm::UnitRow* b = qxm::UnitTable::instance().find(to);
    return !a || !b || a->dimension == b->dimension;
}

}  // namespace

double QXMaterialEntry::ConvertMolesToMass(double amount, double mw, const std::wstring& amountUnit,
                                           const std::wstring& massUnit) {
    if (std::isnan(mw) || !isAmountOrMass(amountUnit) || !isAmountOrMass(massUnit)) return 0.0;
    const double kmol = ::UserToInternal(amountUnit, amount, mw, 0.0);
    return ::InternalToUser(massUnit, kmol, mw, 0.0);
}

double QXMaterialEntry::ConvertVolumeToNewUOM(double value, const std::wstring& fromUnit,
                                              const std::wstring& toUnit) {
    if (!sameDimension(fromUnit, toUnit)) return 0.0;
    return ::InternalToUser(toUnit, ::UserToInternal(fromUnit, value, 0.0, 0.0), 0.0, 0.0);
}

double QXMaterialEntry::CalcVolumeFromAmount(double amount, const std::wstring& amountUnit,
                                             double density, const std::wstring& volumeUnit) {
    if (!(density > 0) || !isAmountOrMass(amountUnit) || !isVolume(volumeUnit)) return 0.0;
    // With no molecular weight or molar density the amount keeps its own basis (kg or
    // kmol) and the volume unit converts from plain m3.
    const double cubicMetres = ::UserToInternal(amountUnit, amount, 0.0, 0.0) / density;
    return ::InternalToUser(volumeUnit, cubicMetres, 0.0, 0.0);
}
