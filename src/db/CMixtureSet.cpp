/*
 * Reads the mixture rows of one material: OpenSet runs the query below for the material
 * identifier, and the generated accessors work on the current row. CloseSet releases the record
 * set instead of marking it closed for reuse.
 */
#include "qxmaterial/db/CMixtureSet.h"

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "MaterialQuery.h"

namespace {

enum Column { QXM_MIXTURE_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_MIXTURE_COLUMNS(QXM_COLUMN_NAME)};

constexpr const wchar_t* kQuery = L"[QryMixtureForMixtureID]";

}  // namespace

CMixtureSet::CMixtureSet(qxm::Database*)
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {}
CMixtureSet::~CMixtureSet() = default;

BOOL CMixtureSet::OpenSet(long materialID) {
    return qxm::openMaterialQuery(columns(), kQuery, materialID);
}

void CMixtureSet::CloseSet() {
    columns().release();
}

#define QXM_MIXTURE_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CMixtureSet, Name, Type, NullValue)
QXM_MIXTURE_COLUMNS(QXM_MIXTURE_ACCESSORS)
