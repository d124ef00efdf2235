#include "qxmaterial/db/CMaterialPropertySet.h"

#include <array>
#include <new>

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
    kColumnCount
};

constexpr std::array<const wchar_t*, kColumnCount> kColumnNames{
    L"MaterialID", L"MaterialPropertyID", L"DoubleValue",
    L"ValueUOM",   L"TextValue",          L"IntegerValue"};

}  // namespace

struct CMaterialPropertySet::Impl {
    std::unique_ptr<qxm::Database> database;  // owned; replaced when the path changes
    std::wstring path;                        // the path the connection was opened on
    std::wstring materialClass;               // as last given to OpenSet
    std::wstring table;                       // the table the record set is open on
    std::unique_ptr<qxm::Recordset> recordset;
    // CloseSet only marks the set closed: a table-type record set holds nothing in the
    // engine between calls, and ReadDoubleValue closes and reopens it at every call.
    bool closed = false;
    std::array<int, kColumnCount> fields{};

    bool isOpen() const { return recordset && !closed && recordset->IsOpen(); }
    bool onRow() const { return isOpen() && recordset->HasCurrentRecord(); }

    // Opens the table on target unless it is open there already (or only marked closed).
    void reopen(const std::wstring& target, const std::wstring& tableName) {
        if (recordset && recordset->IsOpen() && target == path && tableName == table)
            closed = false;
        else
            openOn(target, tableName);
    }
    qxm::Recordset& open() {
        if (!isOpen()) throw qxm::DbError(L"The record set is not open.");
        return *recordset;
    }
    int field(Column column) const { return fields[column]; }

    std::wstring text(Column column) const {
        return onRow() ? recordset->GetText(field(column)) : std::wstring();
    }
    double number(Column column) const {
        return onRow() ? recordset->GetDouble(field(column)) : qxm::kNullDouble;
    }
    long integer(Column column) const {
        return onRow() ? recordset->GetLong(field(column)) : qxm::kNullLong;
    }
    void setText(Column column, const std::wstring& value) {
        if (isOpen()) recordset->SetText(field(column), value);
    }
    void setNumber(Column column, double value) {
        if (isOpen()) recordset->SetDouble(field(column), value);
    }
    void setInteger(Column column, long value) {
        if (isOpen()) recordset->SetLong(field(column), value);
    }

    // A connection on target, kept when it is already open there.
    void connect(const std::wstring& target) {
        if (database && database->IsOpen() && path == target) return;
        recordset.reset();
        path = target;
        if (!qxm::reopenDatabase(database, target)) throw std::bad_alloc();
    }

    // A table-type record set on tableName, positioned by the primary key.
    void openOn(const std::wstring& target, const std::wstring& tableName) {
        connect(target);
        recordset.reset();
        auto opened = std::make_unique<qxm::Recordset>(*database);
        opened->Open(qxm::RecordsetType::Table, tableName);
        opened->SetCurrentIndex(L"PrimaryKey");
        for (int column = 0; column < kColumnCount; ++column)
            fields[static_cast<std::size_t>(column)] = opened->GetFieldIndex(kColumnNames[column]);
        recordset = std::move(opened);
        table = tableName;
        closed = false;
    }

    // The database of the default workspace: the set's own, else the materials database.
    qxm::Database& workspace() {
        if (!database || !database->IsOpen()) connect(currentMaterialsDBPath());
        return *database;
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
    if (s.materialClass != materialClass) s.materialClass = materialClass;
    try {
        const std::wstring& tableName = qxm::propertyTableOf(materialClass);
        if (path.empty())
            s.reopen(currentMaterialsDBPath(), tableName);
        else
            s.reopen(path, tableName);
        if (materialID == -1 || propertyID == -1) return TRUE;
        return s.recordset->Seek(materialID, propertyID) ? TRUE : FALSE;
    } catch (const qxm::DbError& error) {
        s.recordset.reset();
        qxm::showMessage(error.text());
    } catch (const std::bad_alloc&) {
        s.recordset.reset();
    }
    return FALSE;
}

void CMaterialPropertySet::CloseSet() {
    if (!impl_->isOpen()) return;
    impl_->recordset->CancelUpdate();
    impl_->closed = true;
}

BOOL CMaterialPropertySet::IsOpen() const {
    return impl_->isOpen();
}

BOOL CMaterialPropertySet::IsEOF() const {
    return !impl_->isOpen() || impl_->recordset->IsEOF();
}
BOOL CMaterialPropertySet::IsBOF() const {
    return !impl_->isOpen() || impl_->recordset->IsBOF();
}
void CMaterialPropertySet::MoveFirst() {
    impl_->open().MoveFirst();
}
void CMaterialPropertySet::MoveNext() {
    impl_->open().MoveNext();
}
void CMaterialPropertySet::AddNew() {
    impl_->open().AddNew();
}
void CMaterialPropertySet::Edit() {
    impl_->open().Edit();
}
void CMaterialPropertySet::Update() {
    impl_->open().Update();
}
void CMaterialPropertySet::Delete() {
    impl_->open().Delete();
}

BOOL CMaterialPropertySet::Seek(long materialID, long propertyID) {
    return impl_->open().Seek(materialID, propertyID) ? TRUE : FALSE;
}

long CMaterialPropertySet::GetMaterialID() const {
    return impl_->integer(kMaterialID);
}
void CMaterialPropertySet::SetMaterialID(long v) {
    impl_->setInteger(kMaterialID, v);
}
long CMaterialPropertySet::GetMaterialPropertyID() const {
    return impl_->integer(kMaterialPropertyID);
}
void CMaterialPropertySet::SetMaterialPropertyID(long v) {
    impl_->setInteger(kMaterialPropertyID, v);
}
double CMaterialPropertySet::GetDoubleValue() const {
    return impl_->number(kDoubleValue);
}
void CMaterialPropertySet::SetDoubleValue(double v) {
    impl_->setNumber(kDoubleValue, v);
}
std::wstring CMaterialPropertySet::GetValueUOM() const {
    return impl_->text(kValueUOM);
}
void CMaterialPropertySet::SetValueUOM(const std::wstring& v) {
    impl_->setText(kValueUOM, v);
}
std::wstring CMaterialPropertySet::GetTextValue() const {
    return impl_->text(kTextValue);
}
void CMaterialPropertySet::SetTextValue(const std::wstring& v) {
    impl_->setText(kTextValue, v);
}
long CMaterialPropertySet::GetIntegerValue() const {
    return impl_->integer(kIntegerValue);
}
void CMaterialPropertySet::SetIntegerValue(long v) {
    impl_->setInteger(kIntegerValue, v);
}

double CMaterialPropertySet::ReadDoubleValue(long materialID, long propertyID) {
    // With -1 OpenSet finds no row, it only opens the set.
    const bool found =
        OpenSet(materialID, propertyID, L"", L"") && materialID != -1 && propertyID != -1;
    const double value = found ? GetDoubleValue() : qxm::kNullDouble;
    CloseSet();
    return value;
}

void CMaterialPropertySet::BeginTrans() {
    impl_->workspace().BeginTrans();
}
void CMaterialPropertySet::CommitTrans() {
    impl_->workspace().CommitTrans();
}
