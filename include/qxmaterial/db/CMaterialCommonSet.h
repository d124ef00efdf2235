#pragma once

#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/RecordSetCursor.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/Types.h"

// The columns of the material common row, in field-exchange order.
#define QXM_MATERIAL_COMMON_COLUMNS(COLUMN)                 \
    COLUMN(Alias, Text, qxm::kNotSetText)                   \
    COLUMN(AvailablePressure, Double, qxm::kNotSet)         \
    COLUMN(AvailablePressureUOM, Text, qxm::kNotSetText)    \
    COLUMN(AvailableTemperature, Double, qxm::kNotSet)      \
    COLUMN(AvailableTemperatureUOM, Text, qxm::kNotSetText) \
    COLUMN(CASCode, Text, qxm::kNotSetText)                 \
    COLUMN(Class, Text, qxm::kNotSetText)                   \
    COLUMN(Comments, Text, qxm::kNotSetText)                \
    COLUMN(CompanyCode, Text, qxm::kNotSetText)             \
    COLUMN(Cost, Double, qxm::kNotSet)                      \
    COLUMN(CostUOM, Text, qxm::kNotSetText)                 \
    COLUMN(DataSource, Text, qxm::kNotSetText)              \
    COLUMN(Description, Text, qxm::kNotSetText)             \
    COLUMN(MaterialID, Long, qxm::kNotSetInt)               \
    COLUMN(MaterialName, Text, qxm::kNotSetText)            \
    COLUMN(MaterialTypeID, Long, qxm::kNotSetInt)           \
    COLUMN(MSDSCode, Text, qxm::kNotSetText)                \
    COLUMN(PurchasingCode, Text, qxm::kNotSetText)          \
    COLUMN(SafetyNote, Text, qxm::kNotSetText)              \
    COLUMN(SAPCode, Text, qxm::kNotSetText)                 \
    COLUMN(WhoEntered, Text, qxm::kNotSetText)              \
    COLUMN(RuntimeParamLookup, Text, qxm::kNotSetText)

// The material master columns of the materials database, read and written through the
// stored common queries (parameter "pMaterialID"; -1 lists every material). A process-wide
// singleton with its own connection to the materials database; Destroy closes the record
// set and its connection.
class QXM_API CMaterialCommonSet : public qxm::RecordSetCursor {
    QXM_SINGLETON(CMaterialCommonSet)

public:
    // Opens (or requeries) the common query of materialClass for materialID on the
    // materials database at path (empty: the project's). Engine errors are shown; FALSE.
    BOOL OpenSet(long materialID, const std::wstring& path, const std::wstring& materialClass);
    void CloseSet();

    // Moves to the first (next) row of the open query that satisfies a filter expression
    // such as "[MaterialName] = 'Water'"; FALSE when none does. A filter that does not
    // parse or names an unknown column is shown with the engine's text; FALSE.
    BOOL FindFirst(const std::wstring& filter);
    BOOL FindNext(const std::wstring& filter);

    // One getter and setter per column (GetAlias, SetAlias, ...); nulls read as the
    // not-set markers and the markers write null.
    QXM_MATERIAL_COMMON_COLUMNS(QXM_COLUMN_ACCESSORS)

private:
    CMaterialCommonSet();
    ~CMaterialCommonSet();

    std::wstring materialClass_;  // as last given to OpenSet
};
