#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/DbValue.h"

namespace qxm {

class Database;

enum class RecordsetType {
    Table,    // a table, positioned by Seek on an index ("PrimaryKey") or moved in its order
    Dynaset,  // the rows of a table or stored query, with a parameter and a filter
    // The rows a dynaset would have, read whole by one query at Open and Requery and moved
    // over in memory: the cheapest way to read many rows once. Its rows cannot be changed.
    Snapshot,
};

enum class EditMode { None, Edit, AddNew };

// A record set of the engine. Table-type record sets open tables only; they move in the
// order of the current index (the row identity without one) and read the database at each
// move. Dynasets keep the keys of their rows from Open or Requery and read each row when it
// becomes current; rows deleted meanwhile are skipped. A query whose rows carry no key of
// their table is read whole at Open and cannot be edited.
//
// Parameters of stored queries: SetParameter("pX", v) keeps the rows whose column [X]
// equals v; -1 keeps every row. Filters (SetFilter, FindFirst, FindNext) are parsed by
// FilterExpression and bound as parameters.
//
// Texts are stored whole, of any length, in UTF-8. Column values are buffered: setters
// change the buffer at any time, and Update writes the columns set since Edit or AddNew
// (without either it is an error, and the row shows its stored values again).
// After AddNew + Update the record current before AddNew is current again; the new row
// is GetLastModified(). Moving cancels an edit. A failed write undoes only itself, then
// its DbError goes on: a transaction it was made in stays open, with what was written in
// it before.
class QXM_API Recordset {
public:
    explicit Recordset(Database& database);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: a table or stored query name, with or without brackets.
    void Open(RecordsetType type, const std::wstring& source);
    void Close();
    bool IsOpen() const;
    RecordsetType GetType() const;
    std::wstring GetName() const;

    // Dynasets: used by the next Open or Requery.
    void SetParameter(const std::wstring& name, long value);
    void ClearParameters();
    void SetFilter(const std::wstring& filter);
    const std::wstring& GetFilter() const;
    // Runs the query again (a table-type record set rereads its current row).
    void Requery();

    // Table-type: the index Seek uses and the order of moves ("PrimaryKey" or the name of
    // an index of the table; empty for the row identity).
    void SetCurrentIndex(const std::wstring& index);
    // Seeks the first row, in index order, whose leading index columns compare with values
    // by comparison ("=", "<", "<=", ">=", ">"); TRUE when found, which makes it current.
    // Not found: no current record.
    bool Seek(const std::wstring& comparison, const DbKey& values);
    // Seek "=" on the first two index columns.
    bool Seek(long first, long second);

    bool IsBOF() const;
    bool IsEOF() const;
    bool HasCurrentRecord() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // From the first row (FindFirst) or after the current one (FindNext); not found leaves
    // the position as it was.
    bool FindFirst(const std::wstring& filter);
    bool FindNext(const std::wstring& filter);
    long GetRecordCount() const;

    void AddNew();
    void Edit();
    void Update();
    void Delete();
    void CancelUpdate();
    EditMode GetEditMode() const;

    DbKey GetBookmark() const;
    void SetBookmark(const DbKey& bookmark);
    // The row most recently added or updated through this record set (empty: none).
    const DbKey& GetLastModified() const;

    int GetFieldCount() const;
    std::wstring GetFieldName(int field) const;
    // The declared type of a column ("INTEGER", "REAL", "VARCHAR(255)"; empty when the
    // column of a query is an expression).
    std::wstring GetFieldType(int field) const;
    // Throws DbError for a name that is not a column.
    int GetFieldIndex(std::wstring_view name) const;

    bool IsFieldNull(int field) const;
    const DbValue& GetValue(int field) const;
    long GetLong(int field) const;
    double GetDouble(int field) const;
    std::wstring GetText(int field) const;
    void SetValue(int field, DbValue value);
    void SetLong(int field, long value);
    void SetDouble(int field, double value);
    void SetText(int field, const std::wstring& value);
    void SetNull(int field);

    bool IsFieldNull(std::wstring_view name) const { return IsFieldNull(GetFieldIndex(name)); }
    long GetLong(std::wstring_view name) const { return GetLong(GetFieldIndex(name)); }
    double GetDouble(std::wstring_view name) const { return GetDouble(GetFieldIndex(name)); }
    std::wstring GetText(std::wstring_view name) const { return GetText(GetFieldIndex(name)); }
    void SetLong(std::wstring_view name, long value) { SetLong(GetFieldIndex(name), value); }
    void SetDouble(std::wstring_view name, double value) { SetDouble(GetFieldIndex(name), value); }
    void SetText(std::wstring_view name, const std::wstring& value) {
        SetText(GetFieldIndex(name), value);
    }
    void SetNull(std::wstring_view name) { SetNull(GetFieldIndex(name)); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Database& database_;
};

}  // namespace qxm
