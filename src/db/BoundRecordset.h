#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"

namespace qxm {

// The state every record-set class of the materials database shares: its own connection,
// the path it was opened on, one engine record set and the field indexes of its columns,
// bound by name when the record set opens. Getters off a row give the not-set markers;
// setters without an open record set do nothing.
class BoundRecordset {
public:
    explicit BoundRecordset(std::vector<const wchar_t*> columnNames);

    // A connection to the database at path, kept when it is open there already. The
    // record set is dropped when the connection changes. Throws DbError or bad_alloc
    // (after the memory message).
    void connect(const std::wstring& path);
    // Opens a record set of type on source over the connection to path; prepare sets
    // parameters or the index before or after opening as the type needs.
    void open(const std::wstring& path, RecordsetType type, const std::wstring& source,
              const std::function<void(Recordset&)>& prepareBeforeOpen,
              const std::function<void(Recordset&)>& prepareAfterOpen = {});
    void drop() { recordset_.reset(); }

    bool isOpen() const { return recordset_ && !closed_ && recordset_->IsOpen(); }
    bool onRow() const { return isOpen() && recordset_->HasCurrentRecord(); }
    // The open record set; DbError when there is none.
    Recordset& cursor();
    // Marks the set closed without giving the engine's record set up, so that the next
    // open on the same source only clears the mark.
    void markClosed() { closed_ = true; }
    bool reuse(const std::wstring& path, const std::wstring& source);

    std::wstring text(int column) const;
    double number(int column) const;
    long integer(int column) const;
    void setText(int column, const std::wstring& value);
    void setNumber(int column, double value);
    void setInteger(int column, long value);

    const std::wstring& path() const { return path_; }
    const std::wstring& source() const { return source_; }
    // The connection, opened on fallbackPath when there is none.
    Database& database(const std::wstring& fallbackPath);

private:
    std::vector<const wchar_t*> columnNames_;
    std::vector<int> fields_;
    std::unique_ptr<Database> database_;  // owned; replaced when the path changes
    std::wstring path_;                   // the path the connection was opened on
    std::wstring source_;                 // the table or query the record set is open on
    std::unique_ptr<Recordset> recordset_;
    bool closed_ = false;
};

}  // namespace qxm
