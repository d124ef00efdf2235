#include "qxmaterial/db/CQXPureCompPropertiesSet.h"

#include "MaterialsConnection.h"
#include "PropertyFieldTable.h"
#include "qxmaterial/platform/Transaction.h"

namespace qxm {
namespace {

using V = PureCompValues;
using Table = PropertyRowTable<V>;

// Table order is the order of the field list. Its conversions apply only in
// ConvertUserToInternalUnits.
const Table& pureCompTable() {
    static const Table table = [] {
        Table::Builder b;
        QXM_PURE_COMP_FIELDS(QXM_FIELD_ENTRY)
        return Table(std::move(b));
    }();
    return table;
}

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
