#include "qxmaterial/db/CRPhaseComponentsSet.h"

#include "BoundRecordset.h"

namespace {

enum Column { QXM_PHASE_COMPONENTS_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_PHASE_COMPONENTS_COLUMNS(QXM_COLUMN_NAME)};

}  // namespace

QXM_DEFINE_SINGLETON(CRPhaseComponentsSet)

CRPhaseComponentsSet::CRPhaseComponentsSet()
    : ResultsRecordSet(kColumnNames, L"[PhaseComponents]") {}
CRPhaseComponentsSet::~CRPhaseComponentsSet() = default;

#define QXM_PHASE_COMPONENTS_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CRPhaseComponentsSet, Name, Type, NullValue)
QXM_PHASE_COMPONENTS_COLUMNS(QXM_PHASE_COMPONENTS_ACCESSORS)
