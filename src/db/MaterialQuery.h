#pragma once

#include "BoundRecordset.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

// The open of the per-material sets: an open set is kept as it is (TRUE); otherwise a new
// connection of the set's own to the project's materials database, and a dynaset on query
// with "pMaterialID" = materialID (-1: every material). The parameter alone selects the
// rows: a filter on [MaterialID] would select the same ones, but as text from outside it is
// prepared anew at every open and keeps the rows from being read ahead on a server. Engine
// errors, the connection's included, are shown with their text; FALSE.
BOOL openMaterialQuery(BoundRecordset& set, const wchar_t* query, long materialID);

}  // namespace qxm
