#include "qxmaterial/db/CMaterialCommonSet.h"

#include <functional>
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
};

constexpr const wchar_t* kParameter = L"pMaterialID";

}  // namespace

struct CMaterialCommonSet::Impl {
    qxm::BoundRecordset set{{L"Alias",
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
                             L"RuntimeParamLookup"}};
    std::wstring materialClass;  // as last given to OpenSet

    void openQuery(long materialID, const std::wstring& path, const std::wstring& query) {
        set.open(path, qxm::RecordsetType::Dynaset, query,
                 [materialID](qxm::Recordset& r) { r.SetParameter(kParameter, materialID); });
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
        if (IsOpen() && target == s.set.path() && queryName == s.set.source()) {
            s.set.cursor().SetParameter(kParameter, materialID);
            s.set.cursor().Requery();
            return TRUE;
        }
        s.openQuery(materialID, target, queryName);
        return TRUE;
    } catch (const qxm::DbError& error) {
        s.set.drop();
        qxm::showMessage(error.text());
    } catch (const std::bad_alloc&) {
        s.set.drop();
    }
    return FALSE;
}

void CMaterialCommonSet::CloseSet() {
    if (impl_->set.isOpen()) impl_->set.cursor().Close();
}

BOOL CMaterialCommonSet::IsOpen() const {
    return impl_->set.isOpen();
}

BOOL CMaterialCommonSet::IsEOF() const {
    return !IsOpen() || impl_->set.cursor().IsEOF();
}
BOOL CMaterialCommonSet::IsBOF() const {
    return !IsOpen() || impl_->set.cursor().IsBOF();
}
void CMaterialCommonSet::MoveFirst() {
    impl_->set.cursor().MoveFirst();
}
void CMaterialCommonSet::MoveNext() {
    impl_->set.cursor().MoveNext();
}
void CMaterialCommonSet::AddNew() {
    impl_->set.cursor().AddNew();
}
void CMaterialCommonSet::Edit() {
    impl_->set.cursor().Edit();
}
void CMaterialCommonSet::Update() {
    impl_->set.cursor().Update();
}
void CMaterialCommonSet::Delete() {
    impl_->set.cursor().Delete();
}

namespace {

// Runs a find of the open query, showing the engine's refusal of a bad filter.
BOOL find(qxm::BoundRecordset& set, const std::function<bool(qxm::Recordset&)>& step) {
    try {
        return step(set.cursor()) ? TRUE : FALSE;
    } catch (const qxm::DbError& error) {
        qxm::showMessage(error.text());
        return FALSE;
    }
}

}  // namespace

BOOL CMaterialCommonSet::FindFirst(const std::wstring& filter) {
    return find(impl_->set, [&](qxm::Recordset& r) { return r.FindFirst(filter); });
}
BOOL CMaterialCommonSet::FindNext(const std::wstring& filter) {
    return find(impl_->set, [&](qxm::Recordset& r) { return r.FindNext(filter); });
}

std::wstring CMaterialCommonSet::GetAlias() const {
    return impl_->set.text(kAlias);
}
void CMaterialCommonSet::SetAlias(const std::wstring& v) {
    impl_->set.setText(kAlias, v);
}
double CMaterialCommonSet::GetAvailablePressure() const {
    return impl_->set.number(kAvailablePressure);
}
void CMaterialCommonSet::SetAvailablePressure(double v) {
    impl_->set.setNumber(kAvailablePressure, v);
}
std::wstring CMaterialCommonSet::GetAvailablePressureUOM() const {
    return impl_->set.text(kAvailablePressureUOM);
}
void CMaterialCommonSet::SetAvailablePressureUOM(const std::wstring& v) {
    impl_->set.setText(kAvailablePressureUOM, v);
}
double CMaterialCommonSet::GetAvailableTemperature() const {
    return impl_->set.number(kAvailableTemperature);
}
void CMaterialCommonSet::SetAvailableTemperature(double v) {
    impl_->set.setNumber(kAvailableTemperature, v);
}
std::wstring CMaterialCommonSet::GetAvailableTemperatureUOM() const {
    return impl_->set.text(kAvailableTemperatureUOM);
}
void CMaterialCommonSet::SetAvailableTemperatureUOM(const std::wstring& v) {
    impl_->set.setText(kAvailableTemperatureUOM, v);
}
std::wstring CMaterialCommonSet::GetCASCode() const {
    return impl_->set.text(kCASCode);
}
void CMaterialCommonSet::SetCASCode(const std::wstring& v) {
    impl_->set.setText(kCASCode, v);
}
std::wstring CMaterialCommonSet::GetClass() const {
    return impl_->set.text(kClass);
}
void CMaterialCommonSet::SetClass(const std::wstring& v) {
    impl_->set.setText(kClass, v);
}
std::wstring CMaterialCommonSet::GetComments() const {
    return impl_->set.text(kComments);
}
void CMaterialCommonSet::SetComments(const std::wstring& v) {
    impl_->set.setText(kComments, v);
}
std::wstring CMaterialCommonSet::GetCompanyCode() const {
    return impl_->set.text(kCompanyCode);
}
void CMaterialCommonSet::SetCompanyCode(const std::wstring& v) {
    impl_->set.setText(kCompanyCode, v);
}
double CMaterialCommonSet::GetCost() const {
    return impl_->set.number(kCost);
}
void CMaterialCommonSet::SetCost(double v) {
    impl_->set.setNumber(kCost, v);
}
std::wstring CMaterialCommonSet::GetCostUOM() const {
    return impl_->set.text(kCostUOM);
}
void CMaterialCommonSet::SetCostUOM(const std::wstring& v) {
    impl_->set.setText(kCostUOM, v);
}
std::wstring CMaterialCommonSet::GetDataSource() const {
    return impl_->set.text(kDataSource);
}
void CMaterialCommonSet::SetDataSource(const std::wstring& v) {
    impl_->set.setText(kDataSource, v);
}
std::wstring CMaterialCommonSet::GetDescription() const {
    return impl_->set.text(kDescription);
}
void CMaterialCommonSet::SetDescription(const std::wstring& v) {
    impl_->set.setText(kDescription, v);
}
long CMaterialCommonSet::GetMaterialID() const {
    return impl_->set.integer(kMaterialID);
}
void CMaterialCommonSet::SetMaterialID(long v) {
    impl_->set.setInteger(kMaterialID, v);
}
std::wstring CMaterialCommonSet::GetMaterialName() const {
    return impl_->set.text(kMaterialName);
}
void CMaterialCommonSet::SetMaterialName(const std::wstring& v) {
    impl_->set.setText(kMaterialName, v);
}
long CMaterialCommonSet::GetMaterialTypeID() const {
    return impl_->set.integer(kMaterialTypeID);
}
void CMaterialCommonSet::SetMaterialTypeID(long v) {
    impl_->set.setInteger(kMaterialTypeID, v);
}
std::wstring CMaterialCommonSet::GetMSDSCode() const {
    return impl_->set.text(kMSDSCode);
}
void CMaterialCommonSet::SetMSDSCode(const std::wstring& v) {
    impl_->set.setText(kMSDSCode, v);
}
std::wstring CMaterialCommonSet::GetPurchasingCode() const {
    return impl_->set.text(kPurchasingCode);
}
void CMaterialCommonSet::SetPurchasingCode(const std::wstring& v) {
    impl_->set.setText(kPurchasingCode, v);
}
std::wstring CMaterialCommonSet::GetSafetyNote() const {
    return impl_->set.text(kSafetyNote);
}
void CMaterialCommonSet::SetSafetyNote(const std::wstring& v) {
    impl_->set.setText(kSafetyNote, v);
}
std::wstring CMaterialCommonSet::GetSAPCode() const {
    return impl_->set.text(kSAPCode);
}
void CMaterialCommonSet::SetSAPCode(const std::wstring& v) {
    impl_->set.setText(kSAPCode, v);
}
std::wstring CMaterialCommonSet::GetWhoEntered() const {
    return impl_->set.text(kWhoEntered);
}
void CMaterialCommonSet::SetWhoEntered(const std::wstring& v) {
    impl_->set.setText(kWhoEntered, v);
}
std::wstring CMaterialCommonSet::GetRuntimeParamLookup() const {
    return impl_->set.text(kRuntimeParamLookup);
}
void CMaterialCommonSet::SetRuntimeParamLookup(const std::wstring& v) {
    impl_->set.setText(kRuntimeParamLookup, v);
}
