/*
 * Gives access to the master rows of materials through a query chosen by material class, in the
 * current materials database or in the one named by path. OpenSet sets the material parameter and
 * runs the query, on the record set at hand when path and query still match. CloseSet only marks
 * the set closed, which lets a later OpenSet take it up again.
 */
#include "qxmaterial/db/CMaterialCommonSet.h"

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "MaterialClass.h"
#include "qxmaterial/core/ProjectContext.h"

namespace {

enum Column { QXM_MATERIAL_COMMON_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_MATERIAL_COMMON_COLUMNS(QXM_COLUMN_NAME)};

constexpr const wchar_t* kParameter = L"pMaterialID";

}  // namespace

QXM_DEFINE_SINGLETON(CMaterialCommonSet)

CMaterialCommonSet::CMaterialCommonSet()
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {}
CMaterialCommonSet::~CMaterialCommonSet() = default;

BOOL CMaterialCommonSet::OpenSet(long materialID, const std::wstring& path,
                                 const std::wstring& materialClass) {
    materialClass_ = materialClass;
    const std::wstring target = path.empty() ? currentMaterialsDBPath() : path;
    const std::wstring& queryName = qxm::commonQueryOf(materialClass);
    qxm::BoundRecordset& set = columns();
    return qxm::showingEngineErrors(
        [&] {
            // A set closed since keeps its record set for the next open of the same query.
            if ((IsOpen() && target == set.path() && queryName == set.source()) ||
                set.reuse(target, queryName)) {
                // Requery runs the query with the parameter as it stands, so the parameter has to
                // be set first; the other way round the rows would still be those of the previous
                // material.
                set.cursor().SetParameter(kParameter, materialID);
                set.cursor().Requery();
                return true;
            }
            set.open(target, qxm::RecordsetType::Dynaset, queryName,
                     [materialID](qxm::Recordset& r) { r.SetParameter(kParameter, materialID); });
            return true;
        },
        [&] { set.drop(); });
}

void CMaterialCommonSet::CloseSet() {
    if (!IsOpen()) return;
    // Discards an AddNew or Edit that no Update followed, so that a pending row does not carry
    // over into the next use of the kept record set.
    columns().cursor().CancelUpdate();
    columns().markClosed();
}

BOOL CMaterialCommonSet::FindFirst(const std::wstring& filter) {
    return qxm::showingEngineErrors([&] { return columns().cursor().FindFirst(filter); });
}
BOOL CMaterialCommonSet::FindNext(const std::wstring& filter) {
    return qxm::showingEngineErrors([&] { return columns().cursor().FindNext(filter); });
}

#define QXM_COMMON_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CMaterialCommonSet, Name, Type, NullValue)
QXM_MATERIAL_COMMON_COLUMNS(QXM_COMMON_ACCESSORS)
