#pragma once

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/ResultsRecordSet.h"
#include "qxmaterial/export.h"

// The columns of a written phase, in field-exchange order.
#define QXM_THERMODYNAMIC_PHASE_COLUMNS(COLUMN) \
    COLUMN(PhaseID, Long, 0)                    \
    COLUMN(StreamID, Long, 0)                   \
    COLUMN(UtilityID, Long, 0)                  \
    COLUMN(ContentsID, Long, 0)                 \
    COLUMN(Phase, Text, L"")                    \
    COLUMN(MolarPhaseFraction, Double, 0.0)     \
    COLUMN(MassPhaseFraction, Double, 0.0)      \
    COLUMN(VolumePhaseFraction, Double, 0.0)    \
    COLUMN(AirEmissionID, Long, 0)

// One row per written phase of a material in "[ThermodynamicPhase]" of the results
// database: its owner (exactly one of the four owner columns), the phase's text and its
// molar, mass and volume share of the material. [PhaseID] is assigned by the database when
// a row is added. A process-wide singleton, created without a database (OpenProject) and
// destroyed by CloseProject.
class QXM_API CRThermodynamicPhaseSet : public qxm::ResultsRecordSet {
    QXM_SINGLETON(CRThermodynamicPhaseSet)

public:
    // The database is chosen by OpenSet, not here.
    static CRThermodynamicPhaseSet* Instance(qxm::Database*) { return Instance(); }

    // One getter and setter per column (GetPhaseID, SetStreamID, ...) on the current row;
    // nulls and no current row read as 0 and "".
    QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    CRThermodynamicPhaseSet();
    ~CRThermodynamicPhaseSet();
};
