#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Recordset.h"

namespace qxm {

// What every record-set class of the library shares: its database, one engine record set
// and the field indexes of its columns, bound by name when the record set opens.
//
// The database is either the set's own connection to a database path (connect: the
// materials database of the singletons and of the per-material sets) or a database the
// host or the connection manager has open (attach: results, step and project databases),
// which the set uses and never closes.
//
// Getters without a current row give the column's null value; setters without an open
// record set do nothing. After a failed open, what needs the set (its cursor, its
// database for a transaction) says which file failed and why, and tries that file again.
class BoundRecordset {
public:
    // The column names in field-exchange order (the COLUMN list's QXM_COLUMN_NAME).
    explicit BoundRecordset(std::span<const wchar_t* const> columnNames);

    // A connection of the set's own to the database at path, kept when it is open there
    // already; the record set is dropped when the connection changes. While many materials
    // are read (MaterialsReading) the handle on their database is the reading's, shared by
    // every set (the file is found once). Throws DbError.
    void connect(const std::wstring& path);
    // Works on a database opened by someone else; the record set is dropped when it is
    // another one.
    void attach(Database& database);
    // attach to a database someone else keeps: false without a message when there is
    // none, false after notOpenMessage when it is closed.
    bool attachIfOpen(Database* database, const std::wstring& notOpenMessage);
    // A new connection of the set's own to path, whatever it had before. Throws DbError.
    void reconnect(const std::wstring& path);
    // Gives up the record set and the database: the set's own connection is closed, an
    // attached database is only let go (it stays open for its owner).
    void release();
    bool connected() const { return database_ && database_->IsOpen(); }

    // Opens a record set of type on source over the current database; prepareBeforeOpen
    // sets parameters or a filter, prepareAfterOpen the index. Throws DbError.
    void open(RecordsetType type, const std::wstring& source,
              const std::function<void(Recordset&)>& prepareBeforeOpen = {},
              const std::function<void(Recordset&)>& prepareAfterOpen = {});
    // connect(path), then open.
    void open(const std::wstring& path, RecordsetType type, const std::wstring& source,
              const std::function<void(Recordset&)>& prepareBeforeOpen = {},
              const std::function<void(Recordset&)>& prepareAfterOpen = {});
    void drop() { recordset_.reset(); }

    bool isOpen() const { return recordset_ && !closed_ && recordset_->IsOpen(); }
    bool onRow() const { return isOpen() && recordset_->HasCurrentRecord(); }
    // The open record set; DbError when there is none (with the cause of a failed open).
    Recordset& cursor();
    const Recordset& cursor() const;
    // Marks the set closed without giving the engine's record set up, so that the next
    // open on the same source only clears the mark (reuse).
    void markClosed() { closed_ = true; }
    bool reuse(const std::wstring& path, const std::wstring& source);

    std::wstring get(int column, const std::wstring& ifNull) const;
    double get(int column, double ifNull) const;
    long get(int column, long ifNull) const;
    void set(int column, const std::wstring& value);
    void set(int column, double value);
    void set(int column, long value);
    // Holds value in the current row as it is, the not-set marker included (a value
    // converted in memory that is never written back).
    void hold(int column, double value);

    const std::wstring& path() const { return path_; }
    const std::wstring& source() const { return source_; }
    // The database, connected when there is none: to the path of a failed open, else to
    // fallbackPath. Throws DbError.
    Database& database(const std::wstring& fallbackPath);

private:
    // The last open that failed, until one succeeds or the set is attached elsewhere.
    struct Failure {
        std::wstring path;
        std::wstring text;
    };

    bool isNull(int column) const { return recordset_->IsFieldNull(fields_[column]); }
    // Runs operation, remembering its DbError (then thrown on) as the set's failure.
    template <class Operation>
    void remembering(Operation&& operation);
    // "what." or, after a failed open, "what: " and its cause.
    std::wstring notOpenText(const std::wstring& what) const;

    std::span<const wchar_t* const> columnNames_;
    std::vector<int> fields_;
    std::shared_ptr<Database> owned_;  // the set's own connection (connect)
    Database* database_ = nullptr;     // owned_ or the attached database
    std::wstring path_;                // the path the connection was opened on
    std::wstring source_;              // the table or query the record set is open on
    std::unique_ptr<Recordset> recordset_;
    bool closed_ = false;
    std::optional<Failure> failure_;
};

}  // namespace qxm
