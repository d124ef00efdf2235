#include "qxmaterial/db/CMaterialSet.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "MaterialPropertyRows.h"
#include "MaterialsConnection.h"
#include "PropertyFieldTable.h"
#include "PropertyRowStream.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/units/UnitConversion.h"

// The master columns of the field list in list order, each as QXM_MASTER(Name) (a macro the
// place of use defines).
#define QXM_MATERIAL_MASTER_MEMBERS QXM_MATERIAL_FIELDS(QXM_MASTER_COLUMN)
#define QXM_MASTER_COLUMN(Kind, Member, ...) QXM_MASTER_COLUMN_##Kind(Member)
#define QXM_MASTER_COLUMN_Column(Member) QXM_MASTER(Member)
#define QXM_MASTER_COLUMN_Key(Member)
#define QXM_MASTER_COLUMN_MaterialKind(Member)
#define QXM_MASTER_COLUMN_WholeNumberWithUnit(Member)
#define QXM_MASTER_COLUMN_Text(Member)
#define QXM_MASTER_COLUMN_Value(Member)
#define QXM_MASTER_COLUMN_ValueWithUnit(Member)

// The property table holds the property rows of the field list but property 22, which keeps
// a whole number in [DoubleValue] (the table keeps them only as 16-bit) and is read and
// written on its own.
#define QXM_FIELD_ENTRY_Column(Member, Type)
#define QXM_FIELD_ENTRY_Key(Member, ...)
#define QXM_FIELD_ENTRY_MaterialKind(Member, ...)
#define QXM_FIELD_ENTRY_WholeNumberWithUnit(Member, Id, UnitMember)

namespace qxm {

// The material master record keys its rows by MaterialID.
inline long& recordMaterial(MaterialValues& values) {
    return values.MaterialID;
}
inline const long& recordMaterial(const MaterialValues& values) {
    return values.MaterialID;
}

namespace {

using V = MaterialValues;
using Table = PropertyRowTable<V>;

// [MaterialTypeID] 1 to 5, in order.
constexpr std::array<const wchar_t*, 5> kKinds = {L"PureComp", L"Mixture", L"Cell", L"Utility",
                                                  L"Pseudocomponent"};

std::wstring kindOf(long materialTypeID) {
    const bool known = materialTypeID >= 1 && materialTypeID <= std::ssize(kKinds);
    return known ? kKinds[static_cast<std::size_t>(materialTypeID - 1)] : L"";
}

// Only the first two kinds are written; the others leave [MaterialTypeID] as it is.
std::optional<long> materialTypeIDOf(const std::wstring& kind) {
    if (kind == kKinds[0]) return 1;
    if (kind == kKinds[1]) return 2;
    return std::nullopt;
}

const Table& materialTable() {
    static const Table table = [] {
        Table::Builder b;
        QXM_MATERIAL_FIELDS(QXM_FIELD_ENTRY)
        return Table(std::move(b));
    }();
    return table;
}

void readProperty22(V& row, PropertyRowSource& rows) {
    if (!rows.find(property::kProperty22)) return;
    row.Property22UOM = rows.valueUOM();
    const double stored = std::trunc(rows.doubleValue());
    const bool fits =
        stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max();
    row.Property22Integer = fits ? static_cast<long>(stored) : 0;
}

// A value kept with a unit is written only with its unit: alone it names no quantity.
V withUnitsOnly(V row) {
    if (row.Property467UOM.empty()) row.Property467Value = kNotSet;
    if (row.MeasuredDensityUOM.empty()) row.MeasuredDensity = kNotSet;
    return row;
}

void requireMaterial(long materialID) {
    if (materialID == 0 || materialID == kNotSetInt || materialID == records::kEveryMaterial)
        throw DbError(L"No material is set: MaterialID names the material that is written.");
}

// AddNew adds the master row and Edit changes it; without either the engine refuses the
// update. With a baseline only the columns that differ from it are written.
void writeMasterRow(const V& row, const V* baseline, const std::wstring& editMode,
                    const std::wstring& path) {
    CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
    if (!common.OpenSet(row.MaterialID, path, L""))
        throw DbError(L"The materials cannot be listed.");
    if (editMode == L"AddNew")
        common.AddNew();
    else if (editMode == L"Edit")
        common.Edit();
#define QXM_MASTER(Name) \
    if (!baseline || row.Name != baseline->Name) common.Set##Name(row.Name);
    QXM_MATERIAL_MASTER_MEMBERS
#undef QXM_MASTER
    common.SetMaterialID(row.MaterialID);
    const std::optional<long> typeID = materialTypeIDOf(row.MaterialType);
    if (typeID && (!baseline || row.MaterialType != baseline->MaterialType))
        common.SetMaterialTypeID(*typeID);
    common.Update();
    common.CloseSet();
}

// Property 22 is written with its unit only, and with a baseline only when it changed.
void writeProperty22(const V& row, const V* baseline, const std::wstring& path) {
    if (row.Property22UOM.empty()) return;
    if (baseline && row.Property22UOM == baseline->Property22UOM &&
        row.Property22Integer == baseline->Property22Integer)
        return;
    PropertyRowWriter rows(row.MaterialID, path);
    CMaterialPropertySet& stored = rows.edit(property::kProperty22);
    stored.SetValueUOM(row.Property22UOM);
    stored.SetDoubleValue(static_cast<double>(row.Property22Integer));
    stored.Update();
    rows.commit();
}

}  // namespace

template <>
struct RecordRows<CMaterialSet> {
    static const Table& table() { return materialTable(); }

    static void read(CMaterialSetSubClass& row, long materialID, const std::wstring& path,
                     const std::wstring& /*materialClass*/) {
        CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
        if (common.OpenSet(materialID, path, L"") && !common.IsEOF()) {
#define QXM_MASTER(Name) row.Name = common.Get##Name();
            QXM_MATERIAL_MASTER_MEMBERS
#undef QXM_MASTER
            row.MaterialID = common.GetMaterialID();
            row.MaterialType = kindOf(common.GetMaterialTypeID());
        }
        // A seek per row costs a round trip on a server: there the materials database's rows
        // of the material come in one query (the same values), as they do from the open of a
        // project, which has read them already.
        const auto readRows = [&row](PropertyRowSource&& rows) {
            table().readStored(row, rows);
            readProperty22(row, rows);
        };
        const PropertyRowStream* opening = PropertyRowStream::active();
        if (path.empty() && ((opening && opening->reads(materialID)) ||
                             Database::IsServerName(currentMaterialsDBPath())))
            readRows(MaterialPropertyRows(materialID));
        else
            readRows(SeekingPropertyRows(materialID, path));
    }

    // The master columns and the property rows in one transaction, on the database the set
    // was opened on: what was read there is written back there.
    static void write(const RowWrite<CMaterialSetSubClass>& w) {
        requireMaterial(w.row.MaterialID);
        const V* baseline = w.baseline();
        Transaction whole(propertyRowsDatabaseAt(w.path));
        writeMasterRow(w.row, baseline, w.editMode, w.path);
        const V written = withUnitsOnly(w.row);
        const std::optional<V> before =
            baseline ? std::optional<V>(withUnitsOnly(*baseline)) : std::nullopt;
        table().write(written, w.row.MaterialID, before ? &*before : nullptr, w.path);
        writeProperty22(w.row, baseline, w.path);
        whole.commit();
    }

    // The master row stays.
    static void erase(const V& current, const CMaterialSetSubClass* /*asRead*/,
                      const std::wstring& path) {
        requireMaterial(current.MaterialID);
        Transaction whole(propertyRowsDatabaseAt(path));
        table().erase(current.MaterialID, path);
        PropertyRowWriter rows(current.MaterialID, path);
        rows.erase(property::kProperty22);
        rows.commit();
        whole.commit();
    }

    static void addUnstoredFields(std::vector<RecordField>& fields, V& current) {
#define QXM_MASTER(Name) fields.push_back({L## #Name, kNotSetInt, &current.Name});
        QXM_MATERIAL_MASTER_MEMBERS
#undef QXM_MASTER
        fields.push_back({L"Property22UOM", property::kProperty22, &current.Property22UOM});
    }
};

template class PropertyRecordFamily<CMaterialSet, CMaterialSetSubClass, MaterialValues>;

}  // namespace qxm

CMaterialSetSubClass::~CMaterialSetSubClass() = default;

QXM_DEFINE_RECORD_SINGLETON(CMaterialSet)

CMaterialSet* CMaterialSet::Instance(qxm::Database* /*database*/) {
    return Instance();
}

BOOL CMaterialSet::OpenSet(long materialID, const std::wstring& path) {
    return PropertyRecordFamily::OpenSet(materialID, path, L"");
}

void CMaterialSet::MoveFirst() {
    currentIndex = 0;
    if (rows.getSize() > 0) setCurrent();
}

BOOL CMaterialSet::FindFirst(const std::wstring& filter) {
    CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
    long found = 0;
    if (common.OpenSet(qxm::records::kEveryMaterial, L"", L"") && common.FindFirst(filter))
        found = common.GetMaterialID();
    common.CloseSet();
    if (found == 0 || found == qxm::kNotSetInt) return FALSE;
    int match = -1;
    for (int i = 0; i < rows.getSize(); ++i)
        if (rows[i].MaterialID == found) match = i;
    if (match >= 0) {
        currentIndex = match;
        setCurrent();
    }
    return TRUE;
}

void CMaterialSet::ClearLocalValues() {
    static_cast<qxm::MaterialValues&>(*this) = qxm::MaterialValues();
}

void CMaterialSet::ConvertUserToInternalUnits() {
    for (CMaterialSetSubClass& row : rows) {
        row.AvailableTemperature =
            UserToInternal(row.AvailableTemperatureUOM, row.AvailableTemperature, 1, 1);
        row.AvailablePressure =
            UserToInternal(row.AvailablePressureUOM, row.AvailablePressure, 1, 1);
    }
    setCurrent();
}

void CMaterialSet::ConvertUserToInternalUnits(double molecularWeight, double molarDensity) {
    for (CMaterialSetSubClass& row : rows) {
        row.Cost = UserToInternal(row.CostUOM, row.Cost, molecularWeight, molarDensity);
        row.MeasuredDensity = UserToInternal(row.MeasuredDensityUOM, row.MeasuredDensity,
                                             molecularWeight, molarDensity);
    }
    setCurrent();
}
