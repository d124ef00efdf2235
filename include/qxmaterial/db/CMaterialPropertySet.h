#pragma once

#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Types.h"

// The columns of a property row, in field-exchange order.
#define QXM_PROPERTY_ROW_COLUMNS(COLUMN)              \
    COLUMN(MaterialID, Long, qxm::kNotSetInt)         \
    COLUMN(MaterialPropertyID, Long, qxm::kNotSetInt) \
    COLUMN(DoubleValue, Double, qxm::kNotSet)         \
    COLUMN(ValueUOM, Text, qxm::kNotSetText)          \
    COLUMN(TextValue, Text, qxm::kNotSetText)         \
    COLUMN(IntegerValue, Long, qxm::kNotSetInt)

namespace qxm {
class Database;
Database& propertyRowsDatabase();
}  // namespace qxm

// The property rows of the materials database: one row per (material identifier,
// property identifier) with a double, a unit, a text and an integer. A process-wide
// singleton with its own connection, positioned by a seek on "PrimaryKey"; Destroy closes
// the record set and its connection.
class QXM_API CMaterialPropertySet : public qxm::RecordSetCursor {
    QXM_SINGLETON(CMaterialPropertySet)

public:
    // Seeks the row (materialID, propertyID) of the property table of materialClass on the
    // materials database at path (empty: the project's); TRUE when found. With -1 for
    // either identifier it only makes sure the set is open. Engine errors are shown; FALSE.
    BOOL OpenSet(long materialID, long propertyID, const std::wstring& path,
                 const std::wstring& materialClass);
    void CloseSet();

    // Seek on the "PrimaryKey" index; TRUE when the row exists.
    BOOL Seek(long materialID, long propertyID);

    // One getter and setter per column (GetMaterialID, SetDoubleValue, ...); nulls read as
    // the not-set markers and the markers write null.
    QXM_PROPERTY_ROW_COLUMNS(QXM_COLUMN_ACCESSORS)

    // The [DoubleValue] of a row of the project's materials database (1e35 when the row
    // does not exist or is null); the set is closed afterwards, its connection kept.
    double ReadDoubleValue(long materialID, long propertyID);

    // A transaction of the default workspace: it covers the writes of both shared sets.
    void BeginTrans();
    void CommitTrans();

private:
    friend qxm::Database& qxm::propertyRowsDatabase();
    CMaterialPropertySet();
    ~CMaterialPropertySet();

    // The table on path, positioned by its primary key.
    void openTable(const std::wstring& path, const std::wstring& table, bool moveFirst);

    std::wstring materialClass_;  // as last given to OpenSet
};
