#include "BoundRecordset.h"

#include <new>

#include "MaterialsConnection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DbValue.h"

namespace qxm {

BoundRecordset::BoundRecordset(std::vector<const wchar_t*> columnNames)
    : columnNames_(std::move(columnNames)), fields_(columnNames_.size(), -1) {}

void BoundRecordset::connect(const std::wstring& path) {
    if (database_ && database_->IsOpen() && path_ == path) return;
    recordset_.reset();
    path_ = path;
    if (!reopenDatabase(database_, path)) throw std::bad_alloc();
}

void BoundRecordset::open(const std::wstring& path, RecordsetType type, const std::wstring& source,
                          const std::function<void(Recordset&)>& prepareBeforeOpen,
                          const std::function<void(Recordset&)>& prepareAfterOpen) {
    connect(path);
    recordset_.reset();
    auto opened = std::make_unique<Recordset>(*database_);
    if (prepareBeforeOpen) prepareBeforeOpen(*opened);
    opened->Open(type, source);
    if (prepareAfterOpen) prepareAfterOpen(*opened);
    for (std::size_t column = 0; column < columnNames_.size(); ++column)
        fields_[column] = opened->GetFieldIndex(columnNames_[column]);
    recordset_ = std::move(opened);
    source_ = source;
    closed_ = false;
}

bool BoundRecordset::reuse(const std::wstring& path, const std::wstring& source) {
    if (!recordset_ || !recordset_->IsOpen() || path != path_ || source != source_) return false;
    closed_ = false;
    return true;
}

Recordset& BoundRecordset::cursor() {
    if (!isOpen()) throw DbError(L"The record set is not open.");
    return *recordset_;
}

std::wstring BoundRecordset::text(int column) const {
    return onRow() ? recordset_->GetText(fields_[column]) : std::wstring();
}
double BoundRecordset::number(int column) const {
    return onRow() ? recordset_->GetDouble(fields_[column]) : kNotSet;
}
long BoundRecordset::integer(int column) const {
    return onRow() ? recordset_->GetLong(fields_[column]) : kNotSetInt;
}
void BoundRecordset::setText(int column, const std::wstring& value) {
    if (isOpen()) recordset_->SetText(fields_[column], value);
}
void BoundRecordset::setNumber(int column, double value) {
    if (isOpen()) recordset_->SetDouble(fields_[column], value);
}
void BoundRecordset::setInteger(int column, long value) {
    if (isOpen()) recordset_->SetLong(fields_[column], value);
}

Database& BoundRecordset::database(const std::wstring& fallbackPath) {
    if (!database_ || !database_->IsOpen()) connect(fallbackPath);
    return *database_;
}

}  // namespace qxm
