/*
 * Manages one record set over a database that is either the set's own or attached from elsewhere.
 * Connecting or attaching chooses the database, open() builds the record set and binds column
 * names to field indexes, and the getters and setters then go through those indexes. A failed
 * connection or opening is remembered, so later errors can name the cause and database() can retry
 * the same path.
 */
#include "BoundRecordset.h"

#include "MaterialsConnection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"

namespace qxm {

BoundRecordset::BoundRecordset(std::span<const wchar_t* const> columnNames)
    : columnNames_(columnNames), fields_(columnNames.size(), -1) {}

void BoundRecordset::connect(const std::wstring& path) {
    // All four conditions matter: an attached database, a closed connection or another path each
    // lead to a new connection.
    if (owned_ && database_ == owned_.get() && owned_->IsOpen() && path_ == path) return;
    // The record set was built on the database, so it goes first; the pointer is cleared before
    // the connection it may point to.
    recordset_.reset();
    database_ = nullptr;
    owned_.reset();
    path_ = path;
    if (std::shared_ptr<Database> reading = MaterialsReading::shared(path)) {
        owned_ = std::move(reading);
        database_ = owned_.get();
        failure_.reset();
        return;
    }
    auto opened = std::make_unique<Database>();
    // path_ is already set, so a failure is recorded under the new path. If Open throws, the set
    // is left without a database.
    remembering([&] { opened->Open(connectStringFor(path)); });
    owned_ = std::move(opened);
    database_ = owned_.get();
}

template <class Operation>
void BoundRecordset::remembering(Operation&& operation) {
    try {
        operation();
        failure_.reset();
    } catch (const DbError& error) {
        // The failure is kept and the error still reaches the caller; a later success clears it.
        failure_ = Failure{path_, error.text()};
        throw;
    }
}

void BoundRecordset::attach(Database& database) {
    // Attaching the same database again keeps the open record set.
    if (database_ == &database) return;
    failure_.reset();
    recordset_.reset();
    owned_.reset();
    database_ = &database;
    path_ = database.GetName();
}

bool BoundRecordset::attachIfOpen(Database* database, const std::wstring& notOpenMessage) {
    if (!database) return false;
    if (!database->IsOpen()) {
        showMessage(notOpenMessage);
        return false;
    }
    attach(*database);
    return true;
}

void BoundRecordset::reconnect(const std::wstring& path) {
    // Releasing first means connect() cannot take its shortcut and keep the old connection.
    release();
    connect(path);
}

void BoundRecordset::release() {
    // failure_ is left alone, so the cause of a failed open outlives the release.
    recordset_.reset();
    owned_.reset();
    database_ = nullptr;
    path_.clear();
    source_.clear();
}

void BoundRecordset::open(RecordsetType type, const std::wstring& source,
                          const std::function<void(Recordset&)>& prepareBeforeOpen,
                          const std::function<void(Recordset&)>& prepareAfterOpen) {
    if (!database_) throw DbError(notOpenText(L"The database is not open"));
    recordset_.reset();
    auto opened = std::make_unique<Recordset>(*database_);
    remembering([&] {
        if (prepareBeforeOpen) prepareBeforeOpen(*opened);
        opened->Open(type, source);
        if (prepareAfterOpen) prepareAfterOpen(*opened);
    });
    // The indexes are bound before the new record set is stored. If anything up to here throws,
    // the set has no record set rather than a half-bound one.
    for (std::size_t column = 0; column < columnNames_.size(); ++column)
        fields_[column] = opened->GetFieldIndex(columnNames_[column]);
    recordset_ = std::move(opened);
    source_ = source;
    closed_ = false;
}

void BoundRecordset::open(const std::wstring& path, RecordsetType type, const std::wstring& source,
                          const std::function<void(Recordset&)>& prepareBeforeOpen,
                          const std::function<void(Recordset&)>& prepareAfterOpen) {
    connect(path);
    open(type, source, prepareBeforeOpen, prepareAfterOpen);
}

bool BoundRecordset::reuse(const std::wstring& path, const std::wstring& source) {
    // Works after markClosed(), which keeps the record set, but not after drop(), which gives it
    // up.
    if (!recordset_ || !recordset_->IsOpen() || path != path_ || source != source_) return false;
    closed_ = false;
    return true;
}

std::wstring BoundRecordset::notOpenText(const std::wstring& what) const {
    // With a remembered cause "no such file", "The database is not open" becomes "The database is
    // not open: no such file"; without one it just gets a period.
    return failure_ ? what + L": " + failure_->text : what + L".";
}

Recordset& BoundRecordset::cursor() {
    if (!isOpen()) throw DbError(notOpenText(L"The record set is not open"));
    return *recordset_;
}

const Recordset& BoundRecordset::cursor() const {
    if (!isOpen()) throw DbError(notOpenText(L"The record set is not open"));
    return *recordset_;
}

std::wstring BoundRecordset::get(int column, const std::wstring& ifNull) const {
    // onRow() must be tested first, because isNull() uses the record set without checking that
    // there is one.
    return onRow() && !isNull(column) ? recordset_->GetText(fields_[column]) : ifNull;
}
double BoundRecordset::get(int column, double ifNull) const {
    return onRow() && !isNull(column) ? recordset_->GetDouble(fields_[column]) : ifNull;
}
long BoundRecordset::get(int column, long ifNull) const {
    return onRow() && !isNull(column) ? recordset_->GetLong(fields_[column]) : ifNull;
}
void BoundRecordset::set(int column, const std::wstring& value) {
    // An open record set is enough here; unlike the getters and hold(), the setters do not ask for
    // a current row.
    if (isOpen()) recordset_->SetText(fields_[column], value);
}
void BoundRecordset::set(int column, double value) {
    if (isOpen()) recordset_->SetDouble(fields_[column], value);
}
void BoundRecordset::set(int column, long value) {
    if (isOpen()) recordset_->SetLong(fields_[column], value);
}
void BoundRecordset::hold(int column, double value) {
    if (onRow()) recordset_->SetValue(fields_[column], DbValue{value});
}

Database& BoundRecordset::database(const std::wstring& fallbackPath) {
    // A failed path takes precedence: after failing on A, a call with fallback B tries A again.
    // connect() throws when it fails, so the pointer is set when it is dereferenced.
    if (!connected()) connect(failure_ ? failure_->path : fallbackPath);
    return *database_;
}

}  // namespace qxm
