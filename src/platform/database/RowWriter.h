#pragma once

#include <vector>

#include "StatementUse.h"
#include "qxmaterial/platform/DbValue.h"

namespace qxm {

class Connection;
class RowBuffer;
class SourceInfo;
class Statement;

// Writes the rows of one table or query by key. A handle opened read-only writes nothing.
// A write that fails leaves nothing of itself and only itself: inside a transaction, what
// was written before it stays, for the level's owner to commit or roll back (a call of the
// library rolls its own level back; the host decides about its own).
class RowWriter {
public:
    // readOnly: the database handle, not the file, is read-only (the engine itself refuses
    // writes to a file it opened read-only, in its own words).
    RowWriter(Connection& connection, const SourceInfo& source, bool readOnly);

    // Inserts the columns set in row; the key of the new row (empty when the rows have no
    // key).
    DbKey insert(const RowBuffer& row);
    // Writes the columns set in row to the row of its key; the row's key afterwards.
    DbKey update(const RowBuffer& row);
    void remove(const DbKey& key);

private:
    // The statement last used for one kind of write, and the columns it writes: record
    // classes write the same columns row after row, so the SQL text is built once.
    struct LastWrite {
        std::vector<int> columns;
        Statement* statement = nullptr;
    };

    template <class Write>
    void write(Write&& operation);
    template <class Build>
    StatementUse use(LastWrite& last, const std::vector<int>& columns, Build&& buildSql);
    DbKey newRowKey(const RowBuffer& row);

    Connection& connection_;
    const SourceInfo& source_;
    bool readOnly_;
    LastWrite lastInsert_;
    LastWrite lastUpdate_;
};

}  // namespace qxm
