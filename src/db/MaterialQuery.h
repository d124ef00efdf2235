#pragma once

#include "BoundRecordset.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

// Whether the rows of a material query are also filtered on [MaterialID] (the parameter
// selects them already; the filter states it once more, through the filter grammar).
enum class MaterialFilter { None, ByID };

// The open of the per-material sets: an open set is kept as it is (TRUE); otherwise a new
// connection of the set's own to the project's materials database, and a dynaset on query
// with "pMaterialID" = materialID (-1: every material). Engine errors, the connection's
// included, are shown with their text; FALSE.
BOOL openMaterialQuery(BoundRecordset& set, const wchar_t* query, long materialID,
                       MaterialFilter filter);

}  // namespace qxm
