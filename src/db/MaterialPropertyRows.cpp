#include "MaterialPropertyRows.h"

#include <algorithm>

#include "EngineErrors.h"
#include "MaterialClass.h"
#include "MaterialsConnection.h"
#include "PropertyRowStream.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// -1 is the record sets' "every row": it never names a material of its own.
constexpr long kEveryMaterial = -1;

MaterialPropertyRows::Row rowOf(const Recordset& rows, const int (&field)[5]) {
    // Null columns read as the property set's not-set markers.
    return {rows.GetLong(field[0]), rows.IsFieldNull(field[1]) ? kNotSet : rows.GetDouble(field[1]),
            rows.IsFieldNull(field[2]) ? std::string() : toUtf8(rows.GetText(field[2])),
            rows.IsFieldNull(field[3]) ? std::string() : toUtf8(rows.GetText(field[3])),
            rows.IsFieldNull(field[4]) ? kNotSetInt : rows.GetLong(field[4])};
}

// The fields of a row: property, double, unit, text, integer.
void fieldsOf(const Recordset& rows, int (&field)[5]) {
    const wchar_t* names[] = {L"MaterialPropertyID", L"DoubleValue", L"ValueUOM", L"TextValue",
                              L"IntegerValue"};
    for (int i = 0; i < 5; ++i) field[i] = rows.GetFieldIndex(names[i]);
}

}  // namespace

MaterialPropertyRows::MaterialPropertyRows(long materialID) : rows_(std::make_shared<Rows>()) {
    if (materialID == kEveryMaterial) return;
    if (PropertyRowStream* stream = PropertyRowStream::active())
        if (auto streamed = stream->rowsOf(materialID)) {
            rows_ = std::move(streamed);
            return;
        }
    readable_ = showingEngineErrors([&] {
        read(materialID);
        return true;
    });
    if (!readable_) rows_ = std::make_shared<Rows>();
}

void MaterialPropertyRows::read(long materialID) {
    Recordset rows(propertyRowsDatabase());
    rows.SetParameter(L"pMaterialID", materialID);
    rows.Open(RecordsetType::Snapshot, propertyTableOf(L""));
    int field[5];
    fieldsOf(rows, field);
    auto read = std::make_shared<Rows>();
    read->reserve(static_cast<std::size_t>(rows.GetRecordCount()));
    for (; !rows.IsEOF(); rows.MoveNext()) read->push_back(rowOf(rows, field));
    rows_ = std::move(read);
}

bool MaterialPropertyRows::find(long propertyID) {
    const auto row =
        std::lower_bound(rows_->begin(), rows_->end(), propertyID,
                         [](const Row& candidate, long id) { return candidate.propertyID < id; });
    current_ = row != rows_->end() && row->propertyID == propertyID ? &*row : nullptr;
    return current_ != nullptr;
}

double MaterialPropertyRows::doubleValue() const {
    return current_ ? current_->doubleValue : kNotSet;
}
std::wstring MaterialPropertyRows::valueUOM() const {
    return current_ ? fromUtf8(current_->valueUOM) : std::wstring();
}
std::wstring MaterialPropertyRows::textValue() const {
    return current_ ? fromUtf8(current_->textValue) : std::wstring();
}
long MaterialPropertyRows::integerValue() const {
    return current_ ? current_->integerValue : kNotSetInt;
}

}  // namespace qxm
