#pragma once

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/ResultsRecordSet.h"
#include "qxmaterial/export.h"

// The columns of a written size interval, in field-exchange order.
#define QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(COLUMN) \
    COLUMN(PhaseID, Long, 0)                          \
    COLUMN(LowerLimit, Double, 0.0)                   \
    COLUMN(UpperLimit, Double, 0.0)                   \
    COLUMN(MassFraction, Double, 0.0)                 \
    COLUMN(IntervalUOM, Text, L"")

// One row per size interval of a written phase in "[SizeDistribution]" of the results
// database: the phase row it belongs to, the limits in the unit of [IntervalUOM] and the
// interval's mass fraction. A process-wide singleton, created without a database
// (OpenProject) and destroyed by CloseProject.
class QXM_API CRSizeDistributionSet : public qxm::ResultsRecordSet {
    QXM_SINGLETON(CRSizeDistributionSet)

public:
    // The database is chosen by OpenSet, not here.
    static CRSizeDistributionSet* Instance(qxm::Database*) { return Instance(); }

    // One getter and setter per column (GetPhaseID, SetLowerLimit, ...) on the current row;
    // nulls and no current row read as 0 and "".
    QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    CRSizeDistributionSet();
    ~CRSizeDistributionSet();
};
