#pragma once

#include "qxmaterial/export.h"

namespace qxm {

// For loading many materials at once from a server database, where every query is a round
// trip. While one lives on a thread, a record set of that thread that opens a table or query
// of a server database for one value of one parameter ("pMaterialID" = 12, no filter) takes
// its rows from one read of the whole table or query, made at the first such open: one round
// trip per table or query instead of one per open. The rows are what the query would give
// (in its order) as long as nothing is written through the connection; after a write every
// open queries again. On a database file it does nothing: there a query costs no round trip.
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
