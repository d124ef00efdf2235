#include "qxmaterial/db/CMaterialCommonSet.h"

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

// The columns of the common row, in field-exchange order.
enum Column {
    kAlias,
    kAvailablePressure,
    kAvailablePressureUOM,
    kAvailableTemperature,
    kAvailableTemperatureUOM,
    kCASCode,
    kClass,
    kComments,
    kCompanyCode,
    kCost,
    kCostUOM,
    kDataSource,
    kDescription,
    kMaterialID,
    kMaterialName,
    kMaterialTypeID,
    kMSDSCode,
    kPurchasingCode,
    kSafetyNote,
    kSAPCode,
    kWhoEntered,
    kRuntimeParamLookup,
    kColumnCount
};

constexpr std::array<const wchar_t*, kColumnCount> kColumnNames{L"Alias",
                                                                L"AvailablePressure",
                                                                L"AvailablePressureUOM",
                                                                L"AvailableTemperature",
                                                                L"AvailableTemperatureUOM",
                                                                L"CASCode",
                                                                L"Class",
                                                                L"Comments",
                                                                L"CompanyCode",
                                                                L"Cost",
                                                                L"CostUOM",
                                                                L"DataSource",
                                                                L"Description",
                                                                L"MaterialID",
                                                                L"MaterialName",
                                                                L"MaterialTypeID",
                                                                L"MSDSCode",
                                                                L"PurchasingCode",
                                                                L"SafetyNote",
                                                                L"SAPCode",
                                                                L"WhoEntered",
                                                                L"RuntimeParamLookup"};

constexpr const wchar_t* kParameter = L"pMaterialID";

}  // namespace

struct CMaterialCommonSet::Impl {
    std::unique_ptr<qxm::Database> database;  // owned; replaced when the path changes
    std::wstring path;                        // the path the connection was opened on
    std::wstring materialClass;               // as last given to OpenSet
    std::wstring query;                       // the query the record set is open on
    std::unique_ptr<qxm::Recordset> recordset;
    std::array<int, kColumnCount> fields{};

    bool onRow() const { return recordset && recordset->HasCurrentRecord(); }
    qxm::Recordset& open() {
        if (!recordset || !recordset->IsOpen()) throw qxm::DbError(L"The record set is not open.");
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
    // Without an open record set there is nothing to assign to.
    void setText(Column column, const std::wstring& value) {
        if (recordset && recordset->IsOpen()) recordset->SetText(field(column), value);
    }
    void setNumber(Column column, double value) {
        if (recordset && recordset->IsOpen()) recordset->SetDouble(field(column), value);
    }
    void setInteger(Column column, long value) {
        if (recordset && recordset->IsOpen()) recordset->SetLong(field(column), value);
    }

    void openOn(long materialID, const std::wstring& target, const std::wstring& queryName) {
        recordset.reset();
        if (!database || !database->IsOpen() || path != target) {
            path = target;
            if (!qxm::reopenDatabase(database, target)) throw std::bad_alloc();
        }
        auto opened = std::make_unique<qxm::Recordset>(*database);
        opened->SetParameter(kParameter, materialID);
        opened->Open(qxm::RecordsetType::Dynaset, queryName);
        for (int column = 0; column < kColumnCount; ++column)
            fields[static_cast<std::size_t>(column)] = opened->GetFieldIndex(kColumnNames[column]);
        recordset = std::move(opened);
        query = queryName;
    }
};

CMaterialCommonSet* CMaterialCommonSet::_instance = nullptr;

CMaterialCommonSet* CMaterialCommonSet::Instance() {
    if (!_instance) _instance = new CMaterialCommonSet();
    return _instance;
}

void CMaterialCommonSet::Destroy() {
    delete _instance;
    _instance = nullptr;
}

CMaterialCommonSet::CMaterialCommonSet() : impl_(std::make_unique<Impl>()) {}
CMaterialCommonSet::~CMaterialCommonSet() = default;

BOOL CMaterialCommonSet::OpenSet(long materialID, const std::wstring& path,
                                 const std::wstring& materialClass) {
    Impl& s = *impl_;
    s.materialClass = materialClass;
    const std::wstring target = path.empty() ? currentMaterialsDBPath() : path;
    const std::wstring& queryName = qxm::commonQueryOf(materialClass);
    try {
        if (IsOpen() && target == s.path && queryName == s.query) {
            s.recordset->SetParameter(kParameter, materialID);
            s.recordset->Requery();
            return TRUE;
        }
        s.openOn(materialID, target, queryName);
        return TRUE;
    } catch (const qxm::DbError& error) {
        s.recordset.reset();
        qxm::showMessage(error.text());
    } catch (const std::bad_alloc&) {
        s.recordset.reset();
    }
    return FALSE;
}

void CMaterialCommonSet::CloseSet() {
    if (impl_->recordset) impl_->recordset->Close();
}

BOOL CMaterialCommonSet::IsOpen() const {
    return impl_->recordset && impl_->recordset->IsOpen();
}

BOOL CMaterialCommonSet::IsEOF() const {
    return !IsOpen() || impl_->recordset->IsEOF();
}
BOOL CMaterialCommonSet::IsBOF() const {
    return !IsOpen() || impl_->recordset->IsBOF();
}
void CMaterialCommonSet::MoveFirst() {
    impl_->open().MoveFirst();
}
void CMaterialCommonSet::MoveNext() {
    impl_->open().MoveNext();
}
void CMaterialCommonSet::AddNew() {
    impl_->open().AddNew();
}
void CMaterialCommonSet::Edit() {
    impl_->open().Edit();
}
void CMaterialCommonSet::Update() {
    impl_->open().Update();
}
void CMaterialCommonSet::Delete() {
    impl_->open().Delete();
}

std::wstring CMaterialCommonSet::GetAlias() const {
    return impl_->text(kAlias);
}
void CMaterialCommonSet::SetAlias(const std::wstring& v) {
    impl_->setText(kAlias, v);
}
double CMaterialCommonSet::GetAvailablePressure() const {
    return impl_->number(kAvailablePressure);
}
void CMaterialCommonSet::SetAvailablePressure(double v) {
    impl_->setNumber(kAvailablePressure, v);
}
std::wstring CMaterialCommonSet::GetAvailablePressureUOM() const {
    return impl_->text(kAvailablePressureUOM);
}
void CMaterialCommonSet::SetAvailablePressureUOM(const std::wstring& v) {
    impl_->setText(kAvailablePressureUOM, v);
}
double CMaterialCommonSet::GetAvailableTemperature() const {
    return impl_->number(kAvailableTemperature);
}
void CMaterialCommonSet::SetAvailableTemperature(double v) {
    impl_->setNumber(kAvailableTemperature, v);
}
std::wstring CMaterialCommonSet::GetAvailableTemperatureUOM() const {
    return impl_->text(kAvailableTemperatureUOM);
}
void CMaterialCommonSet::SetAvailableTemperatureUOM(const std::wstring& v) {
    impl_->setText(kAvailableTemperatureUOM, v);
}
std::wstring CMaterialCommonSet::GetCASCode() const {
    return impl_->text(kCASCode);
}
void CMaterialCommonSet::SetCASCode(const std::wstring& v) {
    impl_->setText(kCASCode, v);
}
std::wstring CMaterialCommonSet::GetClass() const {
    return impl_->text(kClass);
}
void CMaterialCommonSet::SetClass(const std::wstring& v) {
    impl_->setText(kClass, v);
}
std::wstring CMaterialCommonSet::GetComments() const {
    return impl_->text(kComments);
}
void CMaterialCommonSet::SetComments(const std::wstring& v) {
    impl_->setText(kComments, v);
}
std::wstring CMaterialCommonSet::GetCompanyCode() const {
    return impl_->text(kCompanyCode);
}
void CMaterialCommonSet::SetCompanyCode(const std::wstring& v) {
    impl_->setText(kCompanyCode, v);
}
double CMaterialCommonSet::GetCost() const {
    return impl_->number(kCost);
}
void CMaterialCommonSet::SetCost(double v) {
    impl_->setNumber(kCost, v);
}
std::wstring CMaterialCommonSet::GetCostUOM() const {
    return impl_->text(kCostUOM);
}
void CMaterialCommonSet::SetCostUOM(const std::wstring& v) {
    impl_->setText(kCostUOM, v);
}
std::wstring CMaterialCommonSet::GetDataSource() const {
    return impl_->text(kDataSource);
}
void CMaterialCommonSet::SetDataSource(const std::wstring& v) {
    impl_->setText(kDataSource, v);
}
std::wstring CMaterialCommonSet::GetDescription() const {
    return impl_->text(kDescription);
}
void CMaterialCommonSet::SetDescription(const std::wstring& v) {
    impl_->setText(kDescription, v);
}
long CMaterialCommonSet::GetMaterialID() const {
    return impl_->integer(kMaterialID);
}
void CMaterialCommonSet::SetMaterialID(long v) {
    impl_->setInteger(kMaterialID, v);
}
std::wstring CMaterialCommonSet::GetMaterialName() const {
    return impl_->text(kMaterialName);
}
void CMaterialCommonSet::SetMaterialName(const std::wstring& v) {
    impl_->setText(kMaterialName, v);
}
long CMaterialCommonSet::GetMaterialTypeID() const {
    return impl_->integer(kMaterialTypeID);
}
void CMaterialCommonSet::SetMaterialTypeID(long v) {
    impl_->setInteger(kMaterialTypeID, v);
}
std::wstring CMaterialCommonSet::GetMSDSCode() const {
    return impl_->text(kMSDSCode);
}
void CMaterialCommonSet::SetMSDSCode(const std::wstring& v) {
    impl_->setText(kMSDSCode, v);
}
std::wstring CMaterialCommonSet::GetPurchasingCode() const {
    return impl_->text(kPurchasingCode);
}
void CMaterialCommonSet::SetPurchasingCode(const std::wstring& v) {
    impl_->setText(kPurchasingCode, v);
}
std::wstring CMaterialCommonSet::GetSafetyNote() const {
    return impl_->text(kSafetyNote);
}
void CMaterialCommonSet::SetSafetyNote(const std::wstring& v) {
    impl_->setText(kSafetyNote, v);
}
std::wstring CMaterialCommonSet::GetSAPCode() const {
    return impl_->text(kSAPCode);
}
void CMaterialCommonSet::SetSAPCode(const std::wstring& v) {
    impl_->setText(kSAPCode, v);
}
std::wstring CMaterialCommonSet::GetWhoEntered() const {
    return impl_->text(kWhoEntered);
}
void CMaterialCommonSet::SetWhoEntered(const std::wstring& v) {
    impl_->setText(kWhoEntered, v);
}
std::wstring CMaterialCommonSet::GetRuntimeParamLookup() const {
    return impl_->text(kRuntimeParamLookup);
}
void CMaterialCommonSet::SetRuntimeParamLookup(const std::wstring& v) {
    impl_->setText(kRuntimeParamLookup, v);
}
