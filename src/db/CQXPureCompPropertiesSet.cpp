#include "qxmaterial/db/CQXPureCompPropertiesSet.h"

#include "MaterialsConnection.h"
#include "PropertyRecordFamilyImpl.h"
#include "PropertyRowDefaults.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/Transaction.h"

namespace qxm {
namespace {

using V = PureCompValues;
using Table = PropertyRowTable<V>;

// A value and its unit member.
#define QXM_WITH_UNIT(Name) QXM_RECORD_FIELD(Name), QXM_RECORD_FIELD(Name##UOM)

// Table order is the order of reading, writing and deleting: the doubles, the atomic numbers
// in the order of their identifiers, then the phase. The conversions are those of loading a
// component; they apply only in ConvertUserToInternalUnits.
const Table& pureCompTable() {
    static const Table table = [] {
        using namespace property;
        using enum Conversion;
        Table::Builder b;
        b.number(kMolecularWeight, QXM_RECORD_FIELD(MolecularWeight));
        b.number(kCriticalTemperature, QXM_WITH_UNIT(TCrit), ToInternal, L"K");
        b.number(kCriticalPressure, QXM_WITH_UNIT(PCrit), ToInternal, L"Pa");
        b.number(kCriticalVolume, QXM_WITH_UNIT(VCrit), ToInternal, L"m3/kmol");
        b.number(kCriticalCompressibility, QXM_RECORD_FIELD(ZCrit));
        b.number(kFreezingPoint, QXM_WITH_UNIT(TFreeze), ToInternal, L"K");
        b.number(kNormalBoilingPoint, QXM_WITH_UNIT(TBoil), ToInternal, L"K");
        b.number(kHeatOfFormation, QXM_WITH_UNIT(DHForm), AsStored, L"J/kmol");
        b.number(kGibbsEnergyOfFormation, QXM_WITH_UNIT(DGForm), AsStored, L"J/kmol");
        b.number(kAcentricFactor, QXM_RECORD_FIELD(AcentricFact));
        b.number(kProperty373, QXM_WITH_UNIT(Property373));
        b.number(kProperty374, QXM_WITH_UNIT(Property374));
        b.number(kDipoleMoment, QXM_WITH_UNIT(DipoleMoment));
        b.number(kSpecificGravity, QXM_RECORD_FIELD(SG));
        b.number(kApiGravity, QXM_RECORD_FIELD(API));
        b.number(kProperty378, QXM_WITH_UNIT(Property378));
        b.number(kProperty379, QXM_WITH_UNIT(Property379));
        b.number(kProperty60, QXM_WITH_UNIT(Property60));
        b.number(kProperty62, QXM_WITH_UNIT(Property62));
        b.number(kHeatOfCombustion, QXM_WITH_UNIT(HCom), AsStored, L"J/kmol");
        b.number(kProperty380, QXM_RECORD_FIELD(Property380));
        b.number(kProperty381, QXM_WITH_UNIT(Property381));
        b.number(kProperty382, QXM_RECORD_FIELD(Property382));
        b.number(kProperty383, QXM_RECORD_FIELD(Property383));
        b.number(kProperty384, QXM_WITH_UNIT(Property384));
        b.number(kStandardLiquidVolume, QXM_WITH_UNIT(VLStd), AsStored, L"m3/kmol");
        b.number(kRackettCompressibility, QXM_RECORD_FIELD(RKTZRA));
        b.number(kProperty386, QXM_RECORD_FIELD(Property386));
        b.number(kProperty387, QXM_WITH_UNIT(Property387));
        b.number(kProperty388, QXM_WITH_UNIT(Property388));
        b.number(kProperty389, QXM_RECORD_FIELD(Property389));
        b.number(kProperty390, QXM_RECORD_FIELD(Property390));
        b.number(kLiquidVolumeAtBoilingPoint, QXM_WITH_UNIT(VLAtTB), AsStored, L"m3/kmol");
        b.number(kHeatOfVaporizationAtBoilingPoint, QXM_WITH_UNIT(DHVLAtTB), AsStored, L"J/kmol");
        b.numbers(kAtomCounts, QXM_RECORD_FIELD(NoAtom));
        b.number(kProperty392, QXM_WITH_UNIT(Property392));
        b.number(kProperty393, QXM_RECORD_FIELD(Property393));
        b.number(kProperty394, QXM_RECORD_FIELD(Property394));
        b.number(kProperty395, QXM_RECORD_FIELD(Property395));
        b.number(kSolidHeatOfFormation, QXM_WITH_UNIT(DHFormSolid), AsStored, L"J/kmol");
        b.number(kSolidGibbsEnergyOfFormation, QXM_WITH_UNIT(DGFormSolid), AsStored, L"J/kmol");
        b.number(kProperty398, QXM_WITH_UNIT(Property398));
        b.number(kBiochemicalOxygenDemand, QXM_WITH_UNIT(BOD), AsStored, L"fraction");
        b.number(kHeatingValue, QXM_WITH_UNIT(BTUContent), ToInternal, L"J/kmol");
        b.number(kChemicalOxygenDemand, QXM_WITH_UNIT(COD), AsStored, L"fraction");
        b.number(kNitrogenContent, QXM_WITH_UNIT(Nitrogen), AsStored, L"fraction");
        b.number(kTheoreticalOxygenDemand, QXM_WITH_UNIT(ThOD), AsStored, L"fraction");
        b.number(kTotalOrganicCarbon, QXM_WITH_UNIT(TOC), AsStored, L"fraction");
        static_assert(kElementCount == 10);
        b.shortIntegers(kAtomicNumbers, QXM_RECORD_FIELD(AtomNo), RowColumn::DoubleValue);
        b.text(kPhase, QXM_RECORD_FIELD(Phase), RowColumn::TextValue);
        return Table(std::move(b));
    }();
    return table;
}

#undef QXM_WITH_UNIT

// The master row of a material through the plain common query of the materials database;
// false when it has none. Its own message is shown when the query cannot be opened.
bool openMasterRow(CMaterialCommonSet& common, long materialID) {
    if (!common.OpenSet(materialID, L"", L"")) throw DbError(L"The materials cannot be listed.");
    return !common.IsEOF();
}

// The material whose master row holds the names: the material the row was read for (a
// redirection followed) while componentID is still the one it was read with, else
// componentID itself.
long namesMaterialOf(long componentID, const CQXPureCompSubClass* asRead) {
    return asRead && asRead->materialID != 0 ? asRead->materialID : componentID;
}

// The names that differ from what was read (every name without a baseline) go to the master
// row of materialID; its key is never changed.
void writeMasterRow(const CQXPureCompSubClass& row, long materialID,
                    const CQXPureCompSubClass* baseline, const std::wstring& editMode) {
    CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
    const bool exists = openMasterRow(common, materialID);
    if (!exists && editMode != L"AddNew")
        throw DbError(L"Material " + std::to_wstring(materialID) +
                      L" is not in the materials database; AddNew adds it.");
    const bool nameChanged = !baseline || row.MaterialName != baseline->MaterialName;
    const bool aliasChanged = !baseline || row.Alias != baseline->Alias;
    if (exists && !nameChanged && !aliasChanged) return common.CloseSet();
    if (exists) {
        common.Edit();
    } else {
        common.AddNew();
        common.SetMaterialID(materialID);
    }
    if (nameChanged) common.SetMaterialName(row.MaterialName);
    if (aliasChanged) common.SetAlias(row.Alias);
    common.Update();
    common.CloseSet();
}

// A redirection that names a material without a master row would write rows nobody reads.
void requireRedirectionTarget(const CQXPureCompSubClass& row, long namesMaterial) {
    if (namesMaterial == row.componentID) return;
    if (!openMasterRow(*CMaterialCommonSet::Instance(), row.componentID))
        throw DbError(L"Material " + std::to_wstring(namesMaterial) +
                      L" takes its property rows from material " +
                      std::to_wstring(row.componentID) +
                      L", which is not in the materials database.");
}

}  // namespace

template <>
struct RecordRows<CQXPureCompPropertiesSet> {
    static const Table& table() { return pureCompTable(); }

    static void read(CQXPureCompSubClass& row, long materialID, const std::wstring& path,
                     const std::wstring& materialClass) {
        row.databasePath = path;
        row.materialClass = materialClass;
        CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
        if (common.OpenSet(materialID, path, materialClass) && !common.IsEOF()) {
            row.MaterialName = common.GetMaterialName();
            row.Alias = common.GetAlias();
        }
        row.materialID = materialID;
        row.componentID = materialID;
        SeekingPropertyRows materialRows(materialID, path, materialClass);
        if (const std::optional<long> target = redirectionTarget(materialRows))
            row.componentID = *target;
        SeekingPropertyRows componentRows(row.componentID, path, materialClass);
        table().readStored(row, componentRows);
    }

    // The names and the values in one transaction, each only where it changed.
    static void write(const RowWrite<CQXPureCompSubClass>& w) {
        const CQXPureCompSubClass& row = w.row;
        records::requireComponent(row.componentID);
        const CQXPureCompSubClass* asRead = w.baseline();
        const long namesMaterial = namesMaterialOf(row.componentID, asRead);
        const CQXPureCompSubClass* baseline =
            asRead && readFromWrittenRows(*asRead) ? asRead : nullptr;
        requireRedirectionTarget(row, namesMaterial);
        Transaction whole(propertyRowsDatabaseAt(L""));
        writeMasterRow(row, namesMaterial, baseline, w.editMode);
        table().write(row, row.componentID, baseline);
        whole.commit();
    }

    // The redirection row of the material goes with the rows it points to.
    static void erase(const PureCompValues& current, const CQXPureCompSubClass* asRead,
                      const std::wstring& /*path*/) {
        const long materialID = namesMaterialOf(current.componentID, asRead);
        records::requireComponent(materialID);
        Transaction whole(propertyRowsDatabaseAt(L""));
        long componentID = current.componentID;
        SeekingPropertyRows materialRows(materialID);
        if (materialRows.find(property::kRedirection)) {
            if (const std::optional<long> target = redirectionTarget(materialRows))
                componentID = *target;
            PropertyRowWriter redirection(materialID);
            redirection.erase(property::kRedirection);
            redirection.commit();
        }
        table().erase(componentID);
        whole.commit();
    }

    static void addUnstoredFields(std::vector<RecordField>& fields, PureCompValues& current) {
        fields.push_back({L"MaterialName", kNotSetInt, &current.MaterialName});
        fields.push_back({L"Alias", kNotSetInt, &current.Alias});
    }
};

template class PropertyRecordFamily<CQXPureCompPropertiesSet, CQXPureCompSubClass, PureCompValues>;

}  // namespace qxm

CQXPureCompSubClass::~CQXPureCompSubClass() = default;

QXM_DEFINE_RECORD_SINGLETON(CQXPureCompPropertiesSet)

BOOL CQXPureCompPropertiesSet::IsFieldNull(const short* member) const {
    return *member == qxm::kNotSetShort;
}

BOOL CQXPureCompPropertiesSet::SetFieldNull(short* member, int propertyID, BOOL isNull) {
    if (!isNull) return TRUE;
    *member = qxm::kNotSetShort;
    return eraseProperty(propertyID);
}

void CQXPureCompPropertiesSet::ClearLocalValues() {
    const bool wasWater = isWater;
    clearValuesKeepingComponent();
    isWater = wasWater;
}

// Members not set become water's; the set ones are converted; the defaults are in internal
// units already, so that the order of the two does not matter, except where a default is
// taken from another member (the critical volume from the molecular weight, the Rackett
// factor from the critical compressibility as stored).
void CQXPureCompPropertiesSet::ConvertUserToInternalUnits() {
    namespace water = qxm::water;
    namespace defaults = qxm::defaults;
    const auto fill = [](double& value, std::wstring* unit, qxm::StatedValue stated) {
        if (value != qxm::kNotSet) return;
        value = stated.value;
        if (unit) *unit = stated.unit;
    };
    const auto fillText = [](std::wstring& text, const wchar_t* value) {
        if (text.empty()) text = value;
    };
    for (CQXPureCompSubClass& row : rows) {
        qxm::pureCompTable().convertToInternal(row, 1);
        fill(row.MolecularWeight, nullptr, {water::kMolecularWeight, L""});
        fillText(row.MaterialName, water::kName);
        fillText(row.Alias, water::kName);
        fill(row.TBoil, &row.TBoilUOM, water::kNormalBoilingPoint);
        fill(row.TCrit, &row.TCritUOM, water::kCriticalTemperature);
        fill(row.PCrit, &row.PCritUOM, water::kCriticalPressure);
        fill(row.VCrit, &row.VCritUOM, water::criticalVolume(row.MolecularWeight));
        fill(row.RKTZRA, nullptr, {water::rackettFactor(row.ZCrit), L""});
        fill(row.ZCrit, nullptr, {water::kCriticalCompressibility, L""});
        for (auto [value, unit] : {std::pair{&row.BOD, &row.BODUOM},
                                   {&row.COD, &row.CODUOM},
                                   {&row.ThOD, &row.ThODUOM},
                                   {&row.TOC, &row.TOCUOM},
                                   {&row.Nitrogen, &row.NitrogenUOM}})
            fill(*value, unit, defaults::kEnvironmentalIndex);
        fill(row.BTUContent, &row.BTUContentUOM, defaults::kHeatingValue);
        fillText(row.Phase, water::kPhase);
        row.isWater = water::hasCriticalConstantsOfWater(row.TCrit, row.PCrit, row.RKTZRA);
    }
    setCurrent();
}
