/*
 * Opens a per-material record set by handing openingOnce one step that reconnects, then runs the
 * parameterised query.
 */
#include "MaterialQuery.h"

#include <string>

#include "EngineErrors.h"
#include "qxmaterial/core/ProjectContext.h"

namespace qxm {
namespace {

constexpr const wchar_t* kParameter = L"pMaterialID";

}  // namespace

BOOL openMaterialQuery(BoundRecordset& set, const wchar_t* query, long materialID) {
    return openingOnce(set, [&] {
        // The path is looked up only here, so a set already open stays on its earlier database.
        set.reconnect(currentMaterialsDBPath());
        set.open(RecordsetType::Dynaset, query,
                 [&](Recordset& rows) { rows.SetParameter(kParameter, materialID); });
        return true;
    });
}

}  // namespace qxm
