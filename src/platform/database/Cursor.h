#pragma once

#include <span>
#include <string>

#include "RecordsetSql.h"
#include "qxmaterial/platform/DbValue.h"

namespace qxm {

class Connection;
class FilterExpression;
class RowBuffer;
class SourceInfo;
class Statement;

// Where a record set stands.
enum class Place {
    Pending,      // table-type, just opened: on its first row, read when first needed
    BeforeFirst,  // IsBOF
    OnRow,
    AfterLast,  // IsEOF
    Empty,      // no rows: IsBOF and IsEOF
    Nowhere,    // after a failed Seek: no current record (IsEOF)
    Deleted,    // the current row was deleted; moves go on from where it stood
};

enum class Direction { Forward, Backward };

// How a record set moves over its rows and reads the current one into its row buffer: a
// table-type cursor reads the database at each move, a dynaset goes over the keys it took
// when it ran its query. The record set itself holds no per-type branch.
class Cursor {
public:
    Cursor(Connection& connection, const SourceInfo& source, RowBuffer& row);
    virtual ~Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Place place() const { return place_; }
    // On a row, or where a deleted one stood: the next move goes on from there.
    bool amongRows() const { return place_ == Place::OnRow || place_ == Place::Deleted; }
    void rowDeleted() { place_ = Place::Deleted; }

    // Reads the first row when the cursor has put that off (a table-type one, just opened
    // or requeried off its row).
    void settle() {
        if (place_ == Place::Pending) first();
    }
    virtual void first() = 0;
    virtual void last() = 0;
    // From a row to the next or previous one that exists.
    virtual void step(Direction direction) = 0;
    // The first row the filter keeps, from the first row or after the current one; not
    // found leaves the cursor where it was.
    virtual bool find(const FilterExpression& filter, bool afterCurrent) = 0;
    // Table-type only: the first row whose leading index columns compare with values.
    virtual bool seek(Comparison comparison, std::span<const DbValue> values);
    // Table-type only: the index of seeks and the order of moves (empty: the row identity).
    virtual void setIndex(const std::wstring& name);
    // Runs the query again (a table-type cursor rereads its row).
    virtual void requery() = 0;
    // Reads the current row again; a row gone meanwhile is deleted.
    virtual void reread() = 0;
    virtual long count() const = 0;
    // Makes the row of a bookmark current; false when it is not one of the cursor's rows.
    virtual bool moveTo(const DbKey& bookmark) = 0;
    // The record set wrote a new row, or a row under a new key.
    virtual void rowAdded(const DbKey& /*key*/) {}
    virtual void rowRekeyed(const DbKey& /*key*/) {}

    // Reads the row of a key into the row buffer; false when it is gone.
    bool fetch(const DbKey& key);

protected:
    Connection& connection_;
    const SourceInfo& source_;
    RowBuffer& row_;
    Place place_ = Place::Empty;

private:
    Statement* selectRowByKey_ = nullptr;
};

}  // namespace qxm
