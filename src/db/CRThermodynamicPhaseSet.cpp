#include "qxmaterial/db/CRThermodynamicPhaseSet.h"

#include "BoundRecordset.h"

namespace {

enum Column { QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_COLUMN_NAME)};

}  // namespace

QXM_DEFINE_SINGLETON(CRThermodynamicPhaseSet)

CRThermodynamicPhaseSet::CRThermodynamicPhaseSet()
    : ResultsRecordSet(kColumnNames, L"[ThermodynamicPhase]") {}
CRThermodynamicPhaseSet::~CRThermodynamicPhaseSet() = default;

#define QXM_THERMODYNAMIC_PHASE_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CRThermodynamicPhaseSet, Name, Type, NullValue)
QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_THERMODYNAMIC_PHASE_ACCESSORS)
