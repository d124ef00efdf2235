#include "qxmaterial/db/CMaterialPropertySet.h"

#include <new>

#include "BoundRecordset.h"
#include "MaterialClass.h"
#include "MaterialsConnection.h"
#include "qxmaterial/entry/ProjectContext.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Recordset.h"

namespace {

// The columns of a property row, in field-exchange order.
enum Column {
    kMaterialID,
    kMaterialPropertyID,
    kDoubleValue,
    kValueUOM,
    kTextValue,
    kIntegerValue,
};

}  // namespace

struct CMaterialPropertySet::Impl {
    qxm::BoundRecordset set{{L"MaterialID", L"MaterialPropertyID", L"DoubleValue", L"ValueUOM",
                             L"TextValue", L"IntegerValue"}};
    std::wstring materialClass;  // as last given to OpenSet

    // The table on path, positioned by its primary key; an open record set on the same
    // path and table is kept (CloseSet only marks it closed: a table-type record set holds
    // nothing in the engine between calls, and ReadDoubleValue closes it at every call).
    // Opened again after CloseSet to stand anywhere (moveFirst), it stands on its first row,
    // as a newly opened one does.
    void openTable(const std::wstring& path, const std::wstring& table, bool moveFirst) {
        const bool wasClosed = !set.isOpen();
        if (set.reuse(path, table)) {
            if (wasClosed && moveFirst) set.cursor().MoveFirst();
            return;
        }
        set.open(path, qxm::RecordsetType::Table, table, {},
                 [](qxm::Recordset& r) { r.SetCurrentIndex(L"PrimaryKey"); });
    }
};

CMaterialPropertySet* CMaterialPropertySet::_instance = nullptr;

CMaterialPropertySet* CMaterialPropertySet::Instance() {
    if (!_instance) _instance = new CMaterialPropertySet();
    return _instance;
}

void CMaterialPropertySet::Destroy() {
    delete _instance;
    _instance = nullptr;
}

CMaterialPropertySet::CMaterialPropertySet() : impl_(std::make_unique<Impl>()) {}
CMaterialPropertySet::~CMaterialPropertySet() = default;

BOOL CMaterialPropertySet::OpenSet(long materialID, long propertyID, const std::wstring& path,
                                   const std::wstring& materialClass) {
    Impl& s = *impl_;
    s.materialClass = materialClass;
    try {
        const std::wstring& tableName = qxm::propertyTableOf(materialClass);
        const bool anyRow = materialID == -1 || propertyID == -1;
        s.openTable(path.empty() ? currentMaterialsDBPath() : path, tableName, anyRow);
        if (anyRow) return TRUE;
        return s.set.cursor().Seek(materialID, propertyID) ? TRUE : FALSE;
    } catch (const qxm::DbError& error) {
        s.set.drop();
        qxm::showMessage(error.text());
    } catch (const std::bad_alloc&) {
        s.set.drop();
    }
    return FALSE;
}

void CMaterialPropertySet::CloseSet() {
    if (!impl_->set.isOpen()) return;
    impl_->set.cursor().CancelUpdate();
    impl_->set.markClosed();
}

BOOL CMaterialPropertySet::IsOpen() const {
    return impl_->set.isOpen();
}

BOOL CMaterialPropertySet::IsEOF() const {
    return !impl_->set.isOpen() || impl_->set.cursor().IsEOF();
}
BOOL CMaterialPropertySet::IsBOF() const {
    return !impl_->set.isOpen() || impl_->set.cursor().IsBOF();
}
void CMaterialPropertySet::MoveFirst() {
    impl_->set.cursor().MoveFirst();
}
void CMaterialPropertySet::MoveNext() {
    impl_->set.cursor().MoveNext();
}
void CMaterialPropertySet::AddNew() {
    impl_->set.cursor().AddNew();
}
void CMaterialPropertySet::Edit() {
    impl_->set.cursor().Edit();
}
void CMaterialPropertySet::Update() {
    impl_->set.cursor().Update();
}
void CMaterialPropertySet::Delete() {
    impl_->set.cursor().Delete();
}

BOOL CMaterialPropertySet::Seek(long materialID, long propertyID) {
    return impl_->set.cursor().Seek(materialID, propertyID) ? TRUE : FALSE;
}

long CMaterialPropertySet::GetMaterialID() const {
    return impl_->set.integer(kMaterialID);
}
void CMaterialPropertySet::SetMaterialID(long v) {
    impl_->set.setInteger(kMaterialID, v);
}
long CMaterialPropertySet::GetMaterialPropertyID() const {
    return impl_->set.integer(kMaterialPropertyID);
}
void CMaterialPropertySet::SetMaterialPropertyID(long v) {
    impl_->set.setInteger(kMaterialPropertyID, v);
}
double CMaterialPropertySet::GetDoubleValue() const {
    return impl_->set.number(kDoubleValue);
}
void CMaterialPropertySet::SetDoubleValue(double v) {
    impl_->set.setNumber(kDoubleValue, v);
}
std::wstring CMaterialPropertySet::GetValueUOM() const {
    return impl_->set.text(kValueUOM);
}
void CMaterialPropertySet::SetValueUOM(const std::wstring& v) {
    impl_->set.setText(kValueUOM, v);
}
std::wstring CMaterialPropertySet::GetTextValue() const {
    return impl_->set.text(kTextValue);
}
void CMaterialPropertySet::SetTextValue(const std::wstring& v) {
    impl_->set.setText(kTextValue, v);
}
long CMaterialPropertySet::GetIntegerValue() const {
    return impl_->set.integer(kIntegerValue);
}
void CMaterialPropertySet::SetIntegerValue(long v) {
    impl_->set.setInteger(kIntegerValue, v);
}

double CMaterialPropertySet::ReadDoubleValue(long materialID, long propertyID) {
    // With -1 OpenSet finds no row, it only opens the set.
    const bool found =
        OpenSet(materialID, propertyID, L"", L"") && materialID != -1 && propertyID != -1;
    const double value = found ? GetDoubleValue() : qxm::kNotSet;
    CloseSet();
    return value;
}

void CMaterialPropertySet::BeginTrans() {
    impl_->set.database(currentMaterialsDBPath()).BeginTrans();
}
void CMaterialPropertySet::CommitTrans() {
    impl_->set.database(currentMaterialsDBPath()).CommitTrans();
}

qxm::Database& qxm::propertyRowsDatabase() {
    return CMaterialPropertySet::Instance()->impl_->set.database(currentMaterialsDBPath());
}
