#include "RowBuffer.h"

#include <algorithm>

#include "Statement.h"

namespace qxm {

void RowBuffer::open(int columnCount) {
    asRead_ = false;
    values_.assign(static_cast<std::size_t>(columnCount), DbValue{});
    changed_.assign(values_.size(), 0);
}

DbKey RowBuffer::valuesOf(const std::vector<int>& columns) const {
    DbKey values;
    for (int column : columns) values.push_back(value(column));
    return values;
}

void RowBuffer::read(const Statement& statement, int keySize) {
    key_.resize(static_cast<std::size_t>(keySize));
    for (int i = 0; i < keySize; ++i) key_[static_cast<std::size_t>(i)] = statement.column(i);
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = statement.column(keySize + static_cast<int>(i));
    asRead_ = true;
}

void RowBuffer::setRow(const std::vector<DbValue>& values, long place) {
    values_ = values;
    key_ = {static_cast<std::int64_t>(place)};
    asRead_ = true;
}

void RowBuffer::beginEdit() {
    asRead_ = false;
    saved_ = values_;
    std::fill(changed_.begin(), changed_.end(), 0);
    mode_ = EditMode::Edit;
}

void RowBuffer::beginAddNew() {
    asRead_ = false;
    saved_ = values_;
    std::fill(values_.begin(), values_.end(), DbValue{});
    std::fill(changed_.begin(), changed_.end(), 0);
    mode_ = EditMode::AddNew;
}

void RowBuffer::restoreSaved() {
    asRead_ = false;
    mode_ = EditMode::None;
    values_ = saved_;
}

void RowBuffer::set(int field, DbValue value) {
    asRead_ = false;
    values_[static_cast<std::size_t>(field)] = std::move(value);
    changed_[static_cast<std::size_t>(field)] = 1;
}

std::vector<int> RowBuffer::changedColumns() const {
    std::vector<int> columns;
    for (std::size_t i = 0; i < changed_.size(); ++i)
        if (changed_[i]) columns.push_back(static_cast<int>(i));
    return columns;
}

}  // namespace qxm
