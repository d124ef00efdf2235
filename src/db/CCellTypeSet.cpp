/*
 * Opens the [CellType] table of one step's database and places the cursor on a given cell's row.
 * OpenSet attaches to the step database, opens or requeries the set and then scans for the cell;
 * the accessors generated at the end work on the set's current row. stepID_ ties an open set to
 * its step, so a call for another step closes it first.
 */
#include "qxmaterial/db/CCellTypeSet.h"

#include "BoundRecordset.h"
#include "EngineErrors.h"
#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

enum Column { QXM_CELL_TYPE_COLUMNS(QXM_COLUMN_ID) };
constexpr const wchar_t* kColumnNames[] = {QXM_CELL_TYPE_COLUMNS(QXM_COLUMN_NAME)};

constexpr const wchar_t* kTable = L"[CellType]";
constexpr const wchar_t* kStepNotOpenMessage = L"Database file is not opened yet!";
// As cellID this skips the search: OpenSet then only opens or requeries the set.
constexpr long kAnyCell = -1;

}  // namespace

CCellTypeSet::CCellTypeSet()
    : RecordSetCursor(std::make_unique<qxm::BoundRecordset>(kColumnNames)) {}
CCellTypeSet::~CCellTypeSet() = default;

BOOL CCellTypeSet::OpenSet(long stepID, long cellID) {
    if (IsOpen() && stepID != stepID_) CloseSet();
    qxm::BoundRecordset& set = columns();
    return qxm::showingEngineErrors(
        [&] {
            if (!set.attachIfOpen(currentStepDB(static_cast<unsigned int>(stepID)),
                                  kStepNotOpenMessage)) {
                set.release();
                return false;
            }
            if (set.isOpen())
                set.cursor().Requery();
            else
                set.open(qxm::RecordsetType::Dynaset, kTable);
            stepID_ = stepID;
            return cellID == kAnyCell || moveToCell(cellID);
        },
        [&] { set.release(); });
}

void CCellTypeSet::CloseSet() {
    columns().release();
}

// Scans from the first row; on a miss the cursor is at the end and foundCellID_ keeps its earlier
// value.
bool CCellTypeSet::moveToCell(long cellID) {
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        // A row without a cell identifier is no cell's row, not the row of cell 0.
        if (columns().get(kCellID, qxm::kNotSetInt) == cellID) {
            foundCellID_ = cellID;
            return true;
        }
    }
    return false;
}

#define QXM_CELL_TYPE_ACCESSORS(Name, Type, NullValue) \
    QXM_COLUMN_DEFINITIONS(CCellTypeSet, Name, Type, NullValue)
QXM_CELL_TYPE_COLUMNS(QXM_CELL_TYPE_ACCESSORS)
