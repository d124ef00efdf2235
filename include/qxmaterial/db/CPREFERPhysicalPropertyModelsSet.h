#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Types.h"

// The columns of the project's preferred physical property models, in field-exchange order.
#define QXM_PREFERRED_MODEL_COLUMNS(COLUMN)          \
    COLUMN(PhysicalProperty, Text, qxm::kNotSetText) \
    COLUMN(ModelName, Text, qxm::kNotSetText)

// The project's choice of model per physical property ("Liquid Mixture Density" ->
// "Rackett"), from "[PREFER-PhysicalPropertyModels]" of the project database. A
// process-wide singleton: Instance reads the whole table once, on creation, into two lists
// kept index for index; changes to the table are seen after Destroy (CloseProject) and a
// new Instance. The project database belongs to the connection manager or the host; the
// set never closes it, and once the lists are read it no longer holds it (the record set
// is closed again).
class QXM_API CPREFERPhysicalPropertyModelsSet : public qxm::RecordSetCursor {
    QXM_SINGLETON(CPREFERPhysicalPropertyModelsSet)

public:
    // Opens the table on the project database; an open set is kept as it is. FALSE without
    // a message when there is no project database, FALSE after "Project is not opened yet!"
    // when it is closed; engine errors are shown with their text, FALSE.
    BOOL OpenSet();
    void CloseSet();

    // The model of the first row whose physical property equals property without regard to
    // case; "" when no row does.
    std::wstring getModelName(const std::wstring& property) const;
    // The same name as stored, without a copy: valid while the set lives.
    const std::wstring& findModelName(std::wstring_view property) const;
    // Which reading of the table this set holds, numbered from 1 across the process: what a
    // caller found in one set can be told from a later set's, even one made at its address.
    std::uint64_t getReading() const { return reading_; }

    // One getter and setter per column (GetPhysicalProperty, SetModelName, ...) on the
    // current row of an open set; nulls read as "" and "" writes null.
    QXM_PREFERRED_MODEL_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    CPREFERPhysicalPropertyModelsSet();
    ~CPREFERPhysicalPropertyModelsSet();

    // Every row of the table, in row order, into the two lists (empty when it cannot open).
    void readModels();

    Array<std::wstring> physicalProperties_;
    Array<std::wstring> modelNames_;
    std::uint64_t reading_ = 0;
};
