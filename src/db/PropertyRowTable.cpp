/*
 * Moves a material's property rows between the shared CMaterialPropertySet and plain values. For a
 * read, a row source finds one row by identifier and its accessors then give that row's columns,
 * which the read rules convert or replace by a default. For a write, the rules pass set values to
 * a PropertyRowWriter, which seeks or adds the row inside its transaction; nothing lasts until
 * commit. Both directions use the same set instance, so a current row holds only until the next
 * seek on it.
 */
#include "PropertyRowTable.h"

#include <cmath>
#include <limits>

#include "MaterialsConnection.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxm {
namespace {

// -1 is the record sets' "every row": it never names a material of its own.
constexpr long kEveryMaterial = -1;

// The materials database at path, with the shared set open on it.
Database& materialsDatabaseFor(long materialID, const std::wstring& path) {
    // Checked before the set is opened and before the writer's transaction is constructed, so a
    // refused material touches nothing.
    if (materialID == kEveryMaterial)
        throw DbError(
            L"Material -1 stands for every material; its property rows cannot be written.");
    return propertyRowsDatabaseAt(path);
}

// Writes the row of id (the existing one, or a new one) with the columns assign sets.
template <class Assign>
void writeRow(PropertyRowWriter& rows, long id, Assign assign) {
    // edit leaves the set in an open edit or a new row; the assigned columns are stored only by
    // Update, which must come before the next seek.
    CMaterialPropertySet& row = rows.edit(id);
    assign(row);
    row.Update();
}

}  // namespace

SeekingPropertyRows::SeekingPropertyRows(long materialID, std::wstring path,
                                         std::wstring materialClass)
    : materialID_(materialID), path_(std::move(path)), materialClass_(std::move(materialClass)) {}

bool SeekingPropertyRows::find(long propertyID) {
    // Cleared first, so that after a failed find the accessors give not-set values or empty text,
    // not the columns of the row found before.
    rows_ = nullptr;
    if (materialID_ == kEveryMaterial) return false;
    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    if (rows->OpenSet(materialID_, propertyID, path_, materialClass_)) rows_ = rows;
    return rows_ != nullptr;
}

double SeekingPropertyRows::doubleValue() const {
    return rows_ ? rows_->GetDoubleValue() : kNotSet;
}
std::wstring SeekingPropertyRows::valueUOM() const {
    return rows_ ? rows_->GetValueUOM() : std::wstring();
}
std::wstring SeekingPropertyRows::textValue() const {
    return rows_ ? rows_->GetTextValue() : std::wstring();
}
long SeekingPropertyRows::integerValue() const {
    return rows_ ? rows_->GetIntegerValue() : kNotSetInt;
}

// A missing row and a row whose integer is null both give nullopt.
std::optional<long> redirectionTarget(PropertyRowSource& materialRows) {
    if (!materialRows.find(property::kRedirection)) return std::nullopt;
    const long target = materialRows.integerValue();
    return target != kNotSetInt ? std::optional<long>(target) : std::nullopt;
}

// The transaction is initialized last: its argument opens the shared set at path, which must be
// done before edit or erase seeks in it.
PropertyRowWriter::PropertyRowWriter(long materialID, const std::wstring& path)
    : materialID_(materialID),
      rows_(*CMaterialPropertySet::Instance()),
      transaction_(materialsDatabaseFor(materialID, path)) {}

CMaterialPropertySet& PropertyRowWriter::edit(long propertyID) {
    if (rows_.Seek(materialID_, propertyID)) {
        rows_.Edit();
    } else {
        // A new row needs both key columns set here, since callers set only value columns.
        rows_.AddNew();
        rows_.SetMaterialID(materialID_);
        rows_.SetMaterialPropertyID(propertyID);
    }
    return rows_;
}

void PropertyRowWriter::erase(long propertyID) {
    if (rows_.Seek(materialID_, propertyID)) rows_.Delete();
}

void PropertyRowWriter::commit() {
    transaction_.commit();
}

bool PropertyRowRules::readNumber(PropertyRowSource& rows, long id, Conversion conversion,
                                  double molecularWeight, double& value, std::wstring* unit) {
    if (!rows.find(id)) {
        if (unit) unit->clear();
        return false;
    }
    // The unit is taken before the null check, so a row with a null value still fills it although
    // the result is false.
    if (unit) *unit = rows.valueUOM();
    const double stored = rows.doubleValue();
    if (stored == kNotSet) return false;
    switch (conversion) {
        case Conversion::AsStored:
            value = stored;
            break;
        case Conversion::ToInternal:
            value = toInternal(unit ? *unit : rows.valueUOM(), stored, 1);
            break;
        case Conversion::ToInternalPerMole:
            value = toInternal(unit ? *unit : rows.valueUOM(), stored, molecularWeight);
            break;
    }
    return true;
}

double PropertyRowRules::toInternal(const std::wstring& unit, double value,
                                    double molecularWeight) {
    return UserToInternal(unit, value, molecularWeight, 1);
}

short PropertyRowRules::readShort(PropertyRowSource& rows, long id, RowColumn column) {
    if (!rows.find(id)) return kNotSetShort;
    if (column == RowColumn::IntegerValue) {
        const long value = rows.integerValue();
        // The cast wraps instead of rejecting: 65537 becomes 1, and 40000 becomes -25536.
        return value != kNotSetInt ? static_cast<short>(value) : kNotSetShort;
    }
    const double value = std::trunc(rows.doubleValue());
    // Tested after truncation, so 32767.9 is kept as 32767 while 32768 is not set. A NaN fails
    // both comparisons and is not set either.
    const bool fits =
        value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
    return fits ? static_cast<short>(value) : kNotSetShort;
}

std::wstring PropertyRowRules::readText(PropertyRowSource& rows, long id, RowColumn column,
                                        const wchar_t* defaultText) {
    std::wstring text;
    if (rows.find(id)) {
        text = column == RowColumn::ValueUOM ? rows.valueUOM() : rows.textValue();
        if (text.empty() && column == RowColumn::TextOrUnit) text = rows.valueUOM();
    }
    // The default covers a missing row as well as a row with empty text.
    if (text.empty()) text = defaultText;
    return text;
}

void PropertyRowRules::readPhase(PropertyRowSource& rows, long id, const wchar_t* defaultText,
                                 PHASE& phase) {
    std::wstring text = rows.find(id) ? rows.textValue() : std::wstring();
    if (text.empty()) text = defaultText;
    // A component row stores no cell phase.
    const std::optional<PHASE> named = phaseNamed(text);
    // An unknown name, or a phase without a property-row name, leaves the caller's phase in place.
    if (named && phaseNames(*named).propertyRow) phase = *named;
}

void PropertyRowRules::writeNumber(PropertyRowWriter& rows, long id, double value,
                                   const std::wstring* unit) {
    // Returning before the edit also skips the unit: it is written only along with a set number.
    if (value == kNotSet) return;
    writeRow(rows, id, [&](CMaterialPropertySet& row) {
        row.SetDoubleValue(value);
        if (unit) row.SetValueUOM(*unit);
    });
}

void PropertyRowRules::writeShort(PropertyRowWriter& rows, long id, RowColumn column, short value) {
    if (value == kNotSetShort) return;
    writeRow(rows, id, [&](CMaterialPropertySet& row) {
        if (column == RowColumn::IntegerValue)
            row.SetIntegerValue(value);
        else
            row.SetDoubleValue(value);
    });
}

void PropertyRowRules::writeText(PropertyRowWriter& rows, long id, RowColumn column,
                                 const std::wstring& value) {
    if (value.empty()) return;
    writeRow(rows, id, [&](CMaterialPropertySet& row) {
        if (column == RowColumn::ValueUOM)
            row.SetValueUOM(value);
        else
            row.SetTextValue(value);
    });
}

void PropertyRowRules::writePhase(PropertyRowWriter& rows, long id, PHASE phase) {
    // isPhase is checked first, so phaseNames is asked only about valid phases; a null name writes
    // no row.
    const wchar_t* name = isPhase(phase) ? phaseNames(phase).propertyRow : nullptr;
    if (name) writeText(rows, id, RowColumn::TextValue, name);
}

}  // namespace qxm
