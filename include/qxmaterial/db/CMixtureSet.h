#pragma once

#include <string>

#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {
class Database;
}

// The columns of a mixture row, in field-exchange order.
#define QXM_MIXTURE_COLUMNS(COLUMN) \
    COLUMN(MaterialID, Long, 0)     \
    COLUMN(ComponentID, Long, 0)    \
    COLUMN(Phase, Text, L"")        \
    COLUMN(Amount, Double, 0.0)     \
    COLUMN(AmountUOM, Text, L"")

// The components of a mixture with their amounts, one row per component in row order, from
// the stored query "[QryMixtureForMixtureID]" (parameter "pMaterialID") of the project's
// materials database. Made for one material load: opened, read to the end, closed. The set
// owns its connection; CloseSet closes it.
class QXM_API CMixtureSet : public qxm::RecordSetCursor {
public:
    // The database handle is not used: the set opens the materials database itself.
    explicit CMixtureSet(qxm::Database* database = nullptr);
    ~CMixtureSet();

    // The rows of materialID (-1: the rows of every mixture). An open set is kept as it is
    // (TRUE), so a new material needs CloseSet first. Engine errors, a connection that
    // cannot be opened included, are shown with their text; FALSE. A material without
    // rows gives an open set at its end.
    BOOL OpenSet(long materialID);
    void CloseSet();

    // One getter and setter per column (GetAmount, GetAmountUOM, ...) on the current row;
    // nulls and no current row read as 0 and "". The query is read-only: setters change
    // only the current row in memory.
    QXM_MIXTURE_COLUMNS(QXM_COLUMN_ACCESSORS)
};
