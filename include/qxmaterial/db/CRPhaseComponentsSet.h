#pragma once

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/ResultsRecordSet.h"
#include "qxmaterial/export.h"

// The columns of a written component, in field-exchange order.
#define QXM_PHASE_COMPONENTS_COLUMNS(COLUMN) \
    COLUMN(PhaseID, Long, 0)                 \
    COLUMN(MoleFraction, Double, 0.0)        \
    COLUMN(MassFraction, Double, 0.0)        \
    COLUMN(VolumeFraction, Double, 0.0)      \
    COLUMN(ComponentID, Long, 0)

// One row per component of a written phase in "[PhaseComponents]" of the results database:
// the phase row it belongs to, the component and its mole, mass and volume fractions in the
// phase. A process-wide singleton, created without a database (OpenProject) and destroyed by
// CloseProject.
class QXM_API CRPhaseComponentsSet : public qxm::ResultsRecordSet {
    QXM_SINGLETON(CRPhaseComponentsSet)

public:
    // The database is chosen by OpenSet, not here.
    static CRPhaseComponentsSet* Instance(qxm::Database*) { return Instance(); }

    // One getter and setter per column (GetPhaseID, SetMoleFraction, ...) on the current
    // row; nulls and no current row read as 0.
    QXM_PHASE_COMPONENTS_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    CRPhaseComponentsSet();
    ~CRPhaseComponentsSet();
};
