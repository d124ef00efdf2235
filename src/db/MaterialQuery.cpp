#include "MaterialQuery.h"

#include <string>

#include "EngineErrors.h"
#include "MaterialsConnection.h"
#include "qxmaterial/core/ProjectContext.h"

namespace qxm {
namespace {

constexpr const wchar_t* kParameter = L"pMaterialID";

}  // namespace

BOOL openMaterialQuery(BoundRecordset& set, const wchar_t* query, long materialID) {
    return openingOnce(set, [&] {
        const std::wstring path = currentMaterialsDBPath();
        // While many materials are read, every set shares the reading's handle.
        if (std::shared_ptr<Database> reading = MaterialsReading::shared(path))
            set.reconnect(path, std::move(reading));
        else
            set.reconnect(path);
        set.open(RecordsetType::Dynaset, query,
                 [&](Recordset& rows) { rows.SetParameter(kParameter, materialID); });
        return true;
    });
}

}  // namespace qxm
