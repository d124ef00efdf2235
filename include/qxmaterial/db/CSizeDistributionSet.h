#pragma once

#include <string>

#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

// The columns of a size interval, in field-exchange order.
#define QXM_SIZE_DISTRIBUTION_COLUMNS(COLUMN) \
    COLUMN(MaterialID, Long, 0)               \
    COLUMN(Phase, Text, L"")                  \
    COLUMN(LowerLimit, Double, 0.0)           \
    COLUMN(UpperLimit, Double, 0.0)           \
    COLUMN(MassFraction, Double, 0.0)         \
    COLUMN(IntervalUOM, Text, L"")

// The particle size intervals of a material, one row per interval in row order, from the
// stored query "[QrySizeDistributionForMaterialID]" (parameter "pMaterialID") of the
// project's materials database. Made for one material load: opened, read to the end,
// closed. The set owns its connection; CloseSet closes it.
class QXM_API CSizeDistributionSet : public qxm::RecordSetCursor {
public:
    CSizeDistributionSet();
    ~CSizeDistributionSet();

    // Every size row of materialID (-1: of every material), whatever its [Phase]: a
    // material keeps one distribution, and the caller attaches it to the phase it names
    // in phaseName (rows often carry no phase or another spelling of it, so selecting on
    // it would lose them). An open set is kept as it is (TRUE), so a new material needs
    // CloseSet first. Engine errors, a connection that cannot be opened included, are
    // shown with their text; FALSE. A material without rows gives an open set at its end.
    BOOL OpenSet(long materialID, const std::wstring& phaseName);
    void CloseSet();

    // The current row in internal units, in memory only (nothing is written): each limit
    // from [IntervalUOM] to metres, a null limit 1e35; [IntervalUOM] becomes "m" and
    // [MassFraction] stays. Without a current row it does nothing.
    void ConvertUserToInternalUnits();

    // One getter and setter per column (GetLowerLimit, GetIntervalUOM, ...) on the current
    // row; nulls and no current row read as 0 and "" (a converted null limit reads 1e35).
    // The query is read-only: setters change only the current row in memory.
    QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_COLUMN_ACCESSORS)
};
