#pragma once

#include <utility>
#include <vector>

#include "qxmaterial/platform/DbValue.h"
#include "qxmaterial/platform/Recordset.h"

namespace qxm {

class Statement;

// The current row of a record set: its key, its column values, and the edit under way.
// Values may be set at any time; those set since Edit or AddNew are the ones Update
// writes. Ending an edit without writing shows the row as it was before it.
class RowBuffer {
public:
    void open(int columnCount);

    const DbKey& key() const { return key_; }
    void setKey(DbKey key) { key_ = std::move(key); }
    const DbValue& value(int field) const { return values_[static_cast<std::size_t>(field)]; }
    const std::vector<DbValue>& values() const { return values_; }
    // The values of the given columns (the key of a table without a row identity).
    DbKey valuesOf(const std::vector<int>& columns) const;

    // True while the buffer holds a row as read (or given) and untouched since: nothing set,
    // no edit begun.
    bool asRead() const { return asRead_; }

    // Reads a row selected as "key, columns".
    void read(const Statement& statement, int keySize);
    // A row read whole (a query without a key); its bookmark is its place.
    void setRow(const std::vector<DbValue>& values, long place);
    // A row read before, with its key.
    void setRow(const DbKey& key, const std::vector<DbValue>& values) {
        key_ = key;
        values_ = values;
        asRead_ = true;
    }

    EditMode mode() const { return mode_; }
    void beginEdit();
    void beginAddNew();
    // Back to the row as it was before Edit or AddNew; nothing when no edit is under way.
    void cancelEdit() {
        if (mode_ != EditMode::None) restoreSaved();
    }
    // The edit was written: the buffer is the row as stored.
    void finishEdit() { mode_ = EditMode::None; }

    void set(int field, DbValue value);
    // The columns set since Edit or AddNew, in column order.
    std::vector<int> changedColumns() const;

private:
    void restoreSaved();

    DbKey key_;
    std::vector<DbValue> values_;
    EditMode mode_ = EditMode::None;
    bool asRead_ = false;
    std::vector<char> changed_;
    std::vector<DbValue> saved_;  // the row as it was before Edit or AddNew
};

}  // namespace qxm
