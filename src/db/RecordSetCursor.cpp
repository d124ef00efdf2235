/*
 * Passes calls on state, position and row edits to the cursor of the BoundRecordset it owns.
 */
#include "qxmaterial/db/RecordSetCursor.h"

#include "BoundRecordset.h"

namespace qxm {

RecordSetCursor::RecordSetCursor(std::unique_ptr<BoundRecordset> columns)
    : columns_(std::move(columns)) {}
RecordSetCursor::~RecordSetCursor() = default;

BOOL RecordSetCursor::IsOpen() const {
    return columns_->isOpen();
}
BOOL RecordSetCursor::IsEOF() const {
    // A set that is not open reports both end and beginning, so a loop that runs until IsEOF makes
    // no pass, and the cursor itself is not asked.
    return !IsOpen() || columns_->cursor().IsEOF();
}
BOOL RecordSetCursor::IsBOF() const {
    return !IsOpen() || columns_->cursor().IsBOF();
}
void RecordSetCursor::MoveFirst() {
    columns_->cursor().MoveFirst();
}
void RecordSetCursor::MoveNext() {
    columns_->cursor().MoveNext();
}
void RecordSetCursor::AddNew() {
    columns_->cursor().AddNew();
}
void RecordSetCursor::Edit() {
    columns_->cursor().Edit();
}
void RecordSetCursor::Update() {
    columns_->cursor().Update();
}
void RecordSetCursor::Delete() {
    columns_->cursor().Delete();
}

}  // namespace qxm
