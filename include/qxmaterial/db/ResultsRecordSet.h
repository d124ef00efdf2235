#pragma once

#include <memory>
#include <span>

#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

class Connection;
class Database;

// What the three record sets of the results database share: each is a dynaset on one
// table of a database the host has open and passes in. The set opens on the database of
// its first successful OpenSet and writes there until it is destroyed; it never closes
// that database.
class QXM_API ResultsRecordSet : public RecordSetCursor {
public:
    // TRUE when the set is open already (nothing changes, whatever database is given).
    // FALSE for a null database, FALSE after "Database file is not opened yet!" when it is
    // closed, FALSE after the engine's text when the table cannot be opened (it lacks the
    // table, for example); otherwise the set opens on the table, TRUE.
    BOOL OpenSet(Database* database);
    // Does nothing: the set stays open on its database.
    void CloseSet() {}

    // Makes the row last added or updated through the set the current row.
    void MoveToLastModified();

    // The engine connection of the database the set writes to (null before it opened):
    // a transaction over it covers the set's writes even when the host's handle has gone.
    const std::shared_ptr<Connection>& connection() const { return connection_; }

protected:
    ResultsRecordSet(std::span<const wchar_t* const> columnNames, const wchar_t* table);
    ~ResultsRecordSet();

private:
    const wchar_t* table_;
    std::shared_ptr<Connection> connection_;
};

}  // namespace qxm
