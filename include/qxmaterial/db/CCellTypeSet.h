#pragma once

#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

// The columns of a cell-type row, in field-exchange order.
#define QXM_CELL_TYPE_COLUMNS(COLUMN) \
    COLUMN(ID, Long, 0)               \
    COLUMN(CellID, Long, 0)           \
    COLUMN(CellPhase, Text, L"")

// The cell phase ("cell1" or "cell2") of each cell material of a step, from "[CellType]"
// of the step's database. The database belongs to the connection manager or the host;
// the set never closes it.
class QXM_API CCellTypeSet : public qxm::RecordSetCursor {
public:
    CCellTypeSet();
    ~CCellTypeSet();

    // Opens the set on the database of stepID (a set open on another step is closed
    // first) and moves to the first row whose [CellID] is cellID; TRUE when there is one.
    // With cellID -1 the first row is current and the answer is TRUE. Asked again on the
    // same step, it reads the table afresh and searches again from the first row. FALSE
    // without a message when the step has no database, FALSE after "Database file is not
    // opened yet!" when it is closed; engine errors are shown with their text, FALSE.
    BOOL OpenSet(long stepID, long cellID);
    // Closes the set; the database stays open.
    void CloseSet();

    // The cell identifier last found (0 before) and the step the set was last opened on.
    long GetFoundCellID() const { return foundCellID_; }
    long GetStepID() const { return stepID_; }

    // One getter and setter per column (GetCellID, GetCellPhase, ...) on the current row;
    // nulls and no current row read as 0 and "".
    QXM_CELL_TYPE_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    // Moves to the first row of cellID; at the end when there is none.
    bool moveToCell(long cellID);

    long foundCellID_ = 0;
    long stepID_ = 0;
};
