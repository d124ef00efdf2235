#include "MaterialPropertyRows.h"

#include <algorithm>

#include "EngineErrors.h"
#include "MaterialClass.h"
#include "qxmaterial/platform/Recordset.h"

namespace qxm {
namespace {

// -1 is the record sets' "every row": it never names a material of its own.
constexpr long kEveryMaterial = -1;

}  // namespace

MaterialPropertyRows::MaterialPropertyRows(long materialID) {
    if (materialID == kEveryMaterial) return;
    readable_ = showingEngineErrors([&] {
        read(materialID);
        return true;
    });
    if (!readable_) rows_.clear();
}

void MaterialPropertyRows::read(long materialID) {
    Recordset rows(propertyRowsDatabase());
    rows.SetParameter(L"pMaterialID", materialID);
    rows.Open(RecordsetType::Snapshot, propertyTableOf(L""));
    const int property = rows.GetFieldIndex(L"MaterialPropertyID");
    const int number = rows.GetFieldIndex(L"DoubleValue");
    const int unit = rows.GetFieldIndex(L"ValueUOM");
    const int text = rows.GetFieldIndex(L"TextValue");
    const int integer = rows.GetFieldIndex(L"IntegerValue");
    rows_.reserve(static_cast<std::size_t>(rows.GetRecordCount()));
    // Null columns read as the property set's not-set markers.
    for (; !rows.IsEOF(); rows.MoveNext()) {
        rows_.push_back({rows.GetLong(property),
                         rows.IsFieldNull(number) ? kNotSet : rows.GetDouble(number),
                         rows.IsFieldNull(unit) ? std::wstring(kNotSetText) : rows.GetText(unit),
                         rows.IsFieldNull(text) ? std::wstring(kNotSetText) : rows.GetText(text),
                         rows.IsFieldNull(integer) ? kNotSetInt : rows.GetLong(integer)});
    }
}

bool MaterialPropertyRows::find(long propertyID) {
    const auto row =
        std::lower_bound(rows_.begin(), rows_.end(), propertyID,
                         [](const Row& candidate, long id) { return candidate.propertyID < id; });
    current_ = row != rows_.end() && row->propertyID == propertyID ? &*row : nullptr;
    return current_ != nullptr;
}

double MaterialPropertyRows::doubleValue() const {
    return current_ ? current_->doubleValue : kNotSet;
}
std::wstring MaterialPropertyRows::valueUOM() const {
    return current_ ? current_->valueUOM : std::wstring();
}
std::wstring MaterialPropertyRows::textValue() const {
    return current_ ? current_->textValue : std::wstring();
}
long MaterialPropertyRows::integerValue() const {
    return current_ ? current_->integerValue : kNotSetInt;
}

}  // namespace qxm
