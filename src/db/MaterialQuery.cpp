#include "MaterialQuery.h"

#include <string>

#include "EngineErrors.h"
#include "qxmaterial/core/ProjectContext.h"

namespace qxm {
namespace {

constexpr const wchar_t* kParameter = L"pMaterialID";
constexpr long kEveryMaterial = -1;

}  // namespace

BOOL openMaterialQuery(BoundRecordset& set, const wchar_t* query, long materialID,
                       MaterialFilter filter) {
    return openingOnce(set, [&] {
        set.reconnect(currentMaterialsDBPath());
        set.open(RecordsetType::Dynaset, query, [&](Recordset& rows) {
            rows.SetParameter(kParameter, materialID);
            if (filter == MaterialFilter::ByID && materialID != kEveryMaterial)
                rows.SetFilter(L"[MaterialID] = " + std::to_wstring(materialID));
        });
        return true;
    });
}

}  // namespace qxm
