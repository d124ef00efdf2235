#pragma once

#include "qxmaterial/export.h"

namespace qxm {

// For loading many materials at once. While one lives on a thread, a record set of that
// thread that opens a table or query for one value of one parameter ("pMaterialID" = 12, no
// filter) takes its rows from one read of the whole table or query, made at the first such
// open: on a server one round trip per table or query instead of one per open, on a file one
// pass instead of a query per open. The rows are what the query would give (in its order) as
// long as nothing is written through the connection; after a write every open queries again.
// It reads ahead only inside a transaction that reads one state of the database (any
// transaction on a file, a reading one on a server): outside one, and once that transaction
// ends, every open queries the database, so that what others wrote is seen.
class QXM_API QueryReadAhead {
public:
    QueryReadAhead();
    ~QueryReadAhead();
    QueryReadAhead(const QueryReadAhead&) = delete;
    QueryReadAhead& operator=(const QueryReadAhead&) = delete;

private:
    bool outermost_;
};

}  // namespace qxm
