#include "qxmaterial/db/CMaterialPropertySet.h"

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "MaterialClass.h"
#include "qxmaterial/core/ProjectContext.h"

namespace {

enum Column { QXM_PROPERTY_ROW_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_PROPERTY_ROW_COLUMNS(QXM_COLUMN_NAME)};

// -1 for either identifier: no row, only an open set.
constexpr long kAnyRow = -1;

}  // namespace

QXM_DEFINE_SINGLETON(CMaterialPropertySet)

CMaterialPropertySet::CMaterialPropertySet()
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {}
CMaterialPropertySet::~CMaterialPropertySet() = default;

// An open record set on the same path and table is kept (CloseSet only marks it closed: a
// table-type record set holds nothing in the engine between calls, and ReadDoubleValue
// closes it at every call). Opened again after CloseSet to stand anywhere (moveFirst), it
// stands on its first row, as a newly opened one does.
void CMaterialPropertySet::openTable(const std::wstring& path, const std::wstring& table,
                                     bool moveFirst) {
    qxm::BoundRecordset& set = columns();
    const bool wasClosed = !set.isOpen();
    if (set.reuse(path, table)) {
        if (wasClosed && moveFirst) set.cursor().MoveFirst();
        return;
    }
    set.open(path, qxm::RecordsetType::Table, table, {},
             [](qxm::Recordset& r) { r.SetCurrentIndex(L"PrimaryKey"); });
}

BOOL CMaterialPropertySet::OpenSet(long materialID, long propertyID, const std::wstring& path,
                                   const std::wstring& materialClass) {
    materialClass_ = materialClass;
    return qxm::showingEngineErrors(
        [&] {
            const bool anyRow = materialID == kAnyRow || propertyID == kAnyRow;
            openTable(path.empty() ? currentMaterialsDBPath() : path,
                      qxm::propertyTableOf(materialClass), anyRow);
            return anyRow || columns().cursor().Seek(materialID, propertyID);
        },
        [&] { columns().drop(); });
}

void CMaterialPropertySet::CloseSet() {
    if (!IsOpen()) return;
    columns().cursor().CancelUpdate();
    columns().markClosed();
}

BOOL CMaterialPropertySet::Seek(long materialID, long propertyID) {
    return columns().cursor().Seek(materialID, propertyID) ? TRUE : FALSE;
}

#define QXM_PROPERTY_ROW_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CMaterialPropertySet, Name, Type, NullValue)
QXM_PROPERTY_ROW_COLUMNS(QXM_PROPERTY_ROW_ACCESSORS)

double CMaterialPropertySet::ReadDoubleValue(long materialID, long propertyID) {
    // With -1 OpenSet finds no row, it only opens the set.
    const bool found =
        OpenSet(materialID, propertyID, L"", L"") && materialID != kAnyRow && propertyID != kAnyRow;
    const double value = found ? GetDoubleValue() : qxm::kNotSet;
    CloseSet();
    return value;
}

void CMaterialPropertySet::BeginTrans() {
    columns().database(currentMaterialsDBPath()).BeginTrans();
}
void CMaterialPropertySet::CommitTrans() {
    columns().database(currentMaterialsDBPath()).CommitTrans();
}

qxm::Database& qxm::propertyRowsDatabase() {
    return CMaterialPropertySet::Instance()->columns().database(currentMaterialsDBPath());
}

qxm::Database& qxm::propertyRowsDatabaseAt(const std::wstring& path) {
    if (!CMaterialPropertySet::Instance()->OpenSet(kAnyRow, kAnyRow, path, L""))
        throw DbError(L"The record set is not open.");
    return propertyRowsDatabase();
}
