/*
 * Opens a table or query as a set of rows to move through, search, read and write. Open fills Impl
 * with a source, a row buffer, a writer and a cursor; the cursor is built on that buffer and the
 * writer stores from it. An edit lives in the buffer from AddNew or Edit until Update writes it,
 * and a move or CancelUpdate drops it. Close swaps in a fresh Impl that takes over only the
 * criteria.
 */
#include "qxmaterial/platform/Recordset.h"

#include <array>

#include "Connection.h"
#include "Cursor.h"
#include "DynasetCursor.h"
#include "RowBuffer.h"
#include "RowWriter.h"
#include "SourceInfo.h"
#include "TableCursor.h"
#include "ValueConversion.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// The text must match exactly: "= " with a space, or "<>", throws.
Comparison comparisonFrom(const std::wstring& text) {
    if (text == L"=") return Comparison::Equal;
    if (text == L"<") return Comparison::Less;
    if (text == L"<=") return Comparison::LessOrEqual;
    if (text == L">=") return Comparison::GreaterOrEqual;
    if (text == L">") return Comparison::Greater;
    throw DbError(L"Seek takes the comparison =, <, <=, >= or >, not \"" + text + L"\".");
}

[[noreturn]] void noCurrentRecord() {
    throw DbError(L"No current record.");
}

[[noreturn]] void noSuchField() {
    throw DbError(L"Item not found in this collection.");
}

}  // namespace

// One opening of a record set: its source, row buffer, cursor and writer. The criteria
// outlive it (Close keeps them for the next Open).
struct Recordset::Impl {
    DynasetCriteria criteria;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<const SourceInfo> source;
    RecordsetType type = RecordsetType::Dynaset;
    RowBuffer row;
    // The cursor and the writer are built from the connection, the source and the row, so they are
    // declared after them and destroyed before them.
    std::unique_ptr<Cursor> cursor;
    std::unique_ptr<RowWriter> writer;
    DbKey lastModified;

    void requireOpen() const {
        if (!source) throw DbError(L"The record set is not open.");
    }

    // Every move starts here: it ends an edit and puts the cursor on its first row when it
    // had put that off.
    Cursor& moving() {
        requireOpen();
        row.cancelEdit();
        cursor->settle();
        return *cursor;
    }

    // With 3 columns, 2 passes while 3 and -1 throw. It dereferences source, so callers first make
    // sure that the record set is open.
    void requireField(int field) const {
        if (field < 0 || field >= source->columnCount()) noSuchField();
    }

    // Where the record set stands; a closed one has no rows.
    Place place() const {
        // Even a question about the place settles the cursor, so IsBOF or IsEOF may be what first
        // puts it on a row.
        if (!cursor) return Place::Empty;
        cursor->settle();
        return cursor->place();
    }

    // An edit counts as a current record wherever the cursor stands, so the fields of a row begun
    // by AddNew can be read even in an empty set.
    bool hasCurrentRecord() const {
        if (!source) return false;
        return row.mode() != EditMode::None || place() == Place::OnRow;
    }

    // When the cursor is not among rows, only a move away from the end it stands at works: forward
    // from BeforeFirst goes to the first row, backward from AfterLast to the last. MoveNext at
    // AfterLast or in an empty set throws.
    void move(Direction direction) {
        Cursor& rows = moving();
        const Place fromEnd =
            direction == Direction::Forward ? Place::BeforeFirst : Place::AfterLast;
        if (rows.amongRows())
            rows.step(direction);
        else if (rows.place() == fromEnd)
            direction == Direction::Forward ? rows.first() : rows.last();
        else
            noCurrentRecord();
    }

    bool seek(Comparison comparison, std::span<const DbValue> values) {
        requireOpen();
        return cursor->seek(comparison, values);
    }

    // moving() runs before the filter is parsed, so an edit is over even when the filter turns out
    // to be invalid.
    bool find(const std::wstring& filter, bool afterCurrent) {
        Cursor& rows = moving();
        return rows.find(
            FilterExpression::parse(filter, source->columnNames(), connection->engine()),
            afterCurrent);
    }

    // A snapshot, and a query whose rows carry no key, are read only.
    void requireWritable(const wchar_t* verb) const {
        if (type == RecordsetType::Snapshot || !source->hasKey())
            throw DbError(L"The rows of [" + source->name() + L"] cannot be " + verb + L".");
    }

    // The row current for Edit or Delete.
    void requireKeyedRow(const wchar_t* verb) {
        // As moving() cancels an edit, calling Edit a second time drops the values set since the
        // first.
        Cursor& rows = moving();
        if (rows.place() != Place::OnRow) noCurrentRecord();
        requireWritable(verb);
    }

    // The new row does not become current: its key goes to lastModified, which can be passed to
    // SetBookmark to reach it. The cursor hears of the row only when the insert gave back a key.
    void writeNewRow() {
        lastModified = writer->insert(row);
        if (!lastModified.empty()) cursor->rowAdded(lastModified);
        row.cancelEdit();  // the record current before AddNew
    }

    // An update may change the key itself, so the cursor and the row take the key the writer
    // returns before the row is fetched by it. finishEdit comes last: if the fetch throws a
    // DbError, the edit is still open for Update to cancel.
    void writeEditedRow() {
        const DbKey key = writer->update(row);
        cursor->rowRekeyed(key);
        row.setKey(key);
        lastModified = key;
        cursor->fetch(key);  // the row as stored
        row.finishEdit();
    }
};

Recordset::Recordset(Database& database) : impl_(std::make_unique<Impl>()), database_(database) {}
Recordset::~Recordset() = default;

// Closing comes first, so a failed Open leaves the record set closed, not on its former source.
void Recordset::Open(RecordsetType type, const std::wstring& source) {
    Close();
    if (!database_.IsOpen()) throw DbError(L"The database is not open.");
    Impl& r = *impl_;
    r.connection = database_.connection();
    try {
        r.source = r.connection->source(source);
        r.type = type;
        if (type == RecordsetType::Table && r.source->isView())
            throw DbError(L"[" + r.source->name() +
                          L"] is a query: a table-type record set opens tables only.");
        r.row.open(r.source->columnCount());
        // The flag is true only when the database is read-only while its connection is not.
        r.writer = std::make_unique<RowWriter>(*r.connection, *r.source,
                                               database_.IsReadOnly() && !r.connection->readOnly());
        // Only the DynasetCursor is given the criteria; the parameters and the filter are not
        // passed to a table-type record set.
        if (type == RecordsetType::Table)
            r.cursor = std::make_unique<TableCursor>(*r.connection, *r.source, r.row);
        else
            r.cursor = std::make_unique<DynasetCursor>(*r.connection, *r.source, r.row, r.criteria,
                                                       type == RecordsetType::Snapshot);
    } catch (...) {
        // source may be set by now, and IsOpen tests nothing else, so the half-built Impl must go
        // before the error is passed on.
        Close();
        throw;
    }
}

// The criteria are moved out first because the assignment destroys the old Impl. A closed record
// set still has an Impl, so methods can test its source without checking impl_.
void Recordset::Close() {
    DynasetCriteria criteria = std::move(impl_->criteria);
    impl_ = std::make_unique<Impl>();
    impl_->criteria = std::move(criteria);
}

bool Recordset::IsOpen() const {
    return impl_->source != nullptr;
}

RecordsetType Recordset::GetType() const {
    return impl_->type;
}

std::wstring Recordset::GetName() const {
    return impl_->source ? impl_->source->name() : L"";
}

// Names are folded to upper case, so "id" and "ID" are one parameter and the later value replaces
// the earlier.
void Recordset::SetParameter(const std::wstring& name, long value) {
    impl_->criteria.parameters[toUpperAscii(name)] = value;
}

void Recordset::ClearParameters() {
    impl_->criteria.parameters.clear();
}

void Recordset::SetFilter(const std::wstring& filter) {
    impl_->criteria.filter = filter;
}

// The reference points into Impl, which Close and Open replace; copy the text to keep it longer.
const std::wstring& Recordset::GetFilter() const {
    return impl_->criteria.filter;
}

void Recordset::Requery() {
    impl_->requireOpen();
    impl_->row.cancelEdit();
    impl_->cursor->requery();
}

void Recordset::SetCurrentIndex(const std::wstring& index) {
    impl_->requireOpen();
    impl_->cursor->setIndex(index);
}

// The check for an open set comes before the text is parsed, so a closed set reports that error
// first.
bool Recordset::Seek(const std::wstring& comparison, const DbKey& values) {
    impl_->requireOpen();
    return impl_->seek(comparisonFrom(comparison), values);
}

// Seek(7, 2) looks for 7 in the first index column and 2 in the second.
bool Recordset::Seek(long first, long second) {
    return impl_->seek(Comparison::Equal,
                       std::array<DbValue, 2>{std::int64_t{first}, std::int64_t{second}});
}

// A closed or empty set answers true to both IsBOF and IsEOF.
bool Recordset::IsBOF() const {
    const Place p = impl_->place();
    return p == Place::BeforeFirst || p == Place::Empty;
}

// Nowhere counts as the end but not as the beginning, so a loop that runs until IsEOF stops there
// too.
bool Recordset::IsEOF() const {
    const Place p = impl_->place();
    return p == Place::AfterLast || p == Place::Empty || p == Place::Nowhere;
}

bool Recordset::HasCurrentRecord() const {
    return impl_->hasCurrentRecord();
}

// Does not go through moving(): settling the cursor on its first row is needless when the call
// itself sets the place.
void Recordset::MoveFirst() {
    impl_->requireOpen();
    impl_->row.cancelEdit();
    impl_->cursor->first();
}

void Recordset::MoveLast() {
    impl_->requireOpen();
    impl_->row.cancelEdit();
    impl_->cursor->last();
}

void Recordset::MoveNext() {
    impl_->move(Direction::Forward);
}

void Recordset::MovePrevious() {
    impl_->move(Direction::Backward);
}

bool Recordset::FindFirst(const std::wstring& filter) {
    return impl_->find(filter, false);
}

bool Recordset::FindNext(const std::wstring& filter) {
    return impl_->find(filter, true);
}

long Recordset::GetRecordCount() const {
    impl_->requireOpen();
    return impl_->cursor->count();
}

// Only a snapshot is refused here, while Edit and Delete also refuse a source without a key.
// moving() settles the cursor, so there is a definite place to come back to after the insert.
void Recordset::AddNew() {
    impl_->moving();
    if (impl_->type == RecordsetType::Snapshot) impl_->requireWritable(L"added to");
    impl_->row.beginAddNew();
}

void Recordset::Edit() {
    impl_->requireKeyedRow(L"updated");
    impl_->row.beginEdit();
}

void Recordset::Update() {
    Impl& r = *impl_;
    r.requireOpen();
    const EditMode mode = r.row.mode();
    if (mode == EditMode::None) {
        // Values set without an edit are not the row's: the row shows what is stored.
        r.cursor->reread();
        throw DbError(L"Update without AddNew or Edit.");
    }
    try {
        if (mode == EditMode::AddNew)
            r.writeNewRow();
        else
            r.writeEditedRow();
    } catch (const DbError&) {
        // A failed write ends the edit: the values set are gone, and the caller starts again with
        // AddNew or Edit.
        r.row.cancelEdit();
        throw;
    }
}

void Recordset::Delete() {
    Impl& r = *impl_;
    r.requireKeyedRow(L"deleted");
    // The key is taken from the row while the cursor still stands on it; rowDeleted follows only
    // when the removal did not throw.
    r.writer->remove(r.row.key());
    r.cursor->rowDeleted();
}

void Recordset::CancelUpdate() {
    impl_->row.cancelEdit();
}

EditMode Recordset::GetEditMode() const {
    return impl_->row.mode();
}

DbKey Recordset::GetBookmark() const {
    // The place is tested too, because during AddNew in an empty set there is a current record but
    // no stored row to mark.
    if (!HasCurrentRecord() || impl_->place() != Place::OnRow) noCurrentRecord();
    return impl_->row.key();
}

// The edit is cancelled before the bookmark is checked, so an invalid one ends it as well.
void Recordset::SetBookmark(const DbKey& bookmark) {
    Impl& r = *impl_;
    r.requireOpen();
    r.row.cancelEdit();
    if (bookmark.empty() || !r.cursor->moveTo(bookmark)) throw DbError(L"Not a valid bookmark.");
}

const DbKey& Recordset::GetLastModified() const {
    return impl_->lastModified;
}

int Recordset::GetFieldCount() const {
    return impl_->source ? impl_->source->columnCount() : 0;
}

std::wstring Recordset::GetFieldName(int field) const {
    impl_->requireOpen();
    impl_->requireField(field);
    return impl_->source->columns()[static_cast<std::size_t>(field)].name;
}

std::wstring Recordset::GetFieldType(int field) const {
    impl_->requireOpen();
    impl_->requireField(field);
    return impl_->source->columns()[static_cast<std::size_t>(field)].declType;
}

// "[Total]" is looked up as "Total". The size test comes first, as front() and back() need a name
// that is not empty.
int Recordset::GetFieldIndex(std::wstring_view name) const {
    impl_->requireOpen();
    std::wstring_view bare = name;
    if (bare.size() >= 2 && bare.front() == L'[' && bare.back() == L']')
        bare = bare.substr(1, bare.size() - 2);
    const int field = impl_->source->findColumn(bare);
    if (field < 0)
        throw DbError(L"The record set [" + impl_->source->name() + L"] has no column [" +
                      std::wstring(bare) + L"].");
    return field;
}

// A closed set has no current record, so it throws before requireField reads source. The reference
// is to the current row's value; copy it to keep it past a move.
const DbValue& Recordset::GetValue(int field) const {
    if (!HasCurrentRecord()) noCurrentRecord();
    impl_->requireField(field);
    return impl_->row.value(field);
}

bool Recordset::IsFieldNull(int field) const {
    return isNull(GetValue(field));
}

long Recordset::GetLong(int field) const {
    return ValueConversion::toLong(GetValue(field));
}

double Recordset::GetDouble(int field) const {
    return ValueConversion::toDouble(GetValue(field));
}

std::wstring Recordset::GetText(int field) const {
    return ValueConversion::toText(GetValue(field));
}

// Values are accepted without an edit too, but Update then rereads the row and throws instead of
// storing them.
void Recordset::SetValue(int field, DbValue value) {
    impl_->requireOpen();
    impl_->requireField(field);
    impl_->row.set(field, std::move(value));
}

void Recordset::SetLong(int field, long value) {
    SetValue(field, ValueConversion::fromLong(value));
}

void Recordset::SetDouble(int field, double value) {
    SetValue(field, ValueConversion::fromDouble(value));
}

void Recordset::SetText(int field, const std::wstring& value) {
    SetValue(field, ValueConversion::fromText(value));
}

void Recordset::SetNull(int field) {
    SetValue(field, DbValue{});
}

}  // namespace qxm
