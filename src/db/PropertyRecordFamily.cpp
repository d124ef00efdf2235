// The pieces of the editing records that do not depend on a record.

#include <exception>

#include "EngineErrors.h"
#include "MaterialsConnection.h"
#include "PropertyRecordFamilyImpl.h"

namespace qxm::records {

bool listMaterials(long materialID, const std::wstring& path, const std::wstring& materialClass,
                   std::vector<long>& identifiers) {
    CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
    if (!common.OpenSet(materialID, path, materialClass)) return false;
    const BOOL listed = showingEngineErrors([&] {
        for (; !common.IsEOF(); common.MoveNext()) identifiers.push_back(common.GetMaterialID());
        return true;
    });
    common.CloseSet();
    if (!listed) identifiers.clear();
    return !identifiers.empty();
}

ReadSnapshot::ReadSnapshot() {
    try {
        // Inside a transaction (the host's, or a read of many materials) the rows are read
        // from its state already; a level of its own would cost a savepoint.
        Database& database = propertyRowsDatabase();
        if (database.GetTransactionDepth() == 0)
            transaction_.emplace(database, Transaction::Purpose::Reading);
    } catch (const std::exception&) {
        // Read row by row.
    }
}

void destroySharedSets() {
    CMaterialCommonSet::Instance();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Instance();
    CMaterialPropertySet::Destroy();
}

void requireComponent(long componentID) {
    if (componentID == 0 || componentID == kNotSetInt || componentID == kEveryMaterial)
        throw DbError(
            L"No component is set: componentID names the material whose property "
            L"rows are written.");
}

}  // namespace qxm::records
