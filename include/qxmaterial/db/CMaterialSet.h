#pragma once

#include <string>

#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/ColumnList.h"
#include "qxmaterial/db/PropertyFieldList.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"
#include "qxmaterial/platform/NotSet.h"

namespace qxm {

class Database;

// The master values of a material: the columns of its row of the common query (Column: a
// column of the same name, Text or Double; Key: [MaterialID]; MaterialKind: the kind, from
// [MaterialTypeID]) and the property rows kept with them. WholeNumberWithUnit: a whole
// number in [DoubleValue], read truncated toward zero and written only with its unit, which
// is declared before it. Not set: 1e35 for a double, the empty string for a text.
#define QXM_FIELD_MEMBER_Column(Member, Type) \
    QXM_COLUMN_VALUE_##Type Member = QXM_MATERIAL_NOT_SET_##Type;
#define QXM_MATERIAL_NOT_SET_Text \
    {}
#define QXM_MATERIAL_NOT_SET_Double ::qxm::kNotSet
#define QXM_FIELD_MEMBER_Key(Member, ...) long Member = 0;
// "PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent", or empty for any other value.
#define QXM_FIELD_MEMBER_MaterialKind(Member, ...) std::wstring Member;
#define QXM_FIELD_MEMBER_WholeNumberWithUnit(Member, Id, UnitMember) \
    std::wstring UnitMember;                                         \
    long Member = 0;

// clang-format off
#define QXM_MATERIAL_FIELDS(FIELD)                                                                 \
    FIELD(Column, Alias, Text)                                                                     \
    FIELD(Column, AvailablePressure, Double)                                                       \
    FIELD(Column, AvailableTemperature, Double)                                                    \
    FIELD(Column, Class, Text)                                                                     \
    FIELD(Column, Cost, Double)                                                                    \
    FIELD(Column, CostUOM, Text)                                                                   \
    FIELD(Column, DataSource, Text)                                                                \
    FIELD(Column, Description, Text)                                                               \
    FIELD(Key, MaterialID)                                                                         \
    FIELD(Column, MaterialName, Text)                                                              \
    FIELD(MaterialKind, MaterialType)                                                              \
    FIELD(Text, Phase, kPhase)                                                /* 30 */             \
    FIELD(Column, AvailablePressureUOM, Text)                                                      \
    FIELD(Column, SafetyNote, Text)                                                                \
    FIELD(Column, AvailableTemperatureUOM, Text)                                                   \
    FIELD(Column, WhoEntered, Text)                                                                \
    FIELD(Column, CASCode, Text)                                                                   \
    FIELD(ValueWithUnit, Property467Value, kProperty467,                                           \
          Property467UOM, AsStored, nullptr)                                  /* 467 */            \
    FIELD(Column, Comments, Text)                                                                  \
    FIELD(Column, CompanyCode, Text)                                                               \
    FIELD(Column, MSDSCode, Text)                                                                  \
    FIELD(Value, Property466Value, kProperty466)                              /* 466 */            \
    FIELD(Column, PurchasingCode, Text)                                                            \
    FIELD(Text, Property4Text, kRegulatoryCategories)                         /* 4, category 0 */  \
    FIELD(Text, Property5Text, kRegulatoryCategories + 1)                     /* 5 */              \
    FIELD(Text, Property6Text, kRegulatoryCategories + 2)                     /* 6 */              \
    FIELD(Text, Property7Text, kRegulatoryCategories + 3)                     /* 7 */              \
    FIELD(Text, Property8Text, kRegulatoryCategories + 4)                     /* 8, category 4 */  \
    FIELD(Column, SAPCode, Text)                                                                   \
    FIELD(Text, Property3Text, kProperty3)                                    /* 3 */              \
    FIELD(WholeNumberWithUnit, Property22Integer, kProperty22, Property22UOM) /* 22 */             \
    FIELD(ValueWithUnit, MeasuredDensity, kMeasuredDensity,                                        \
          MeasuredDensityUOM, AsStored, nullptr)                              /* 468 */            \
    FIELD(Text, Property13Text, kRegulatoryCategories + 9)                    /* 13, category 9 */ \
    FIELD(Text, Property9Text, kRegulatoryCategories + 5)                     /* 9, category 5 */  \
    FIELD(Text, Property10Text, kRegulatoryCategories + 6)                    /* 10 */             \
    FIELD(Text, Property11Text, kRegulatoryCategories + 7)                    /* 11 */             \
    FIELD(Text, Property12Text, kRegulatoryCategories + 8)                    /* 12, category 8 */
// clang-format on

struct QXM_API MaterialValues {
    QXM_MATERIAL_FIELDS(QXM_FIELD_MEMBER)
};

}  // namespace qxm

// One cached row of the material master record.
class QXM_API CMaterialSetSubClass : public qxm::MaterialValues {
public:
    virtual ~CMaterialSetSubClass();
};

// The editable view of the material master data: one cached row per material, the current
// row in the public members. A process-wide singleton, created by OpenProject and destroyed
// by CloseProject.
//
//     CMaterialSet* set = CMaterialSet::Instance();
//     set->OpenSet(-1, L"");                       // every material
//     for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) ...
//     set->FindFirst(L"[MaterialName] = 'Water'");
//     set->Edit();
//     set->Cost = 2.5;
//     set->CostUOM = L"$/kg";
//     set->Update();
//
// Update writes the master columns and the set property rows of the current values in one
// transaction (a value kept with a unit only with its unit); Delete deletes the record's
// property rows and keeps the master row.
class QXM_API CMaterialSet
    : public qxm::PropertyRecordFamily<CMaterialSet, CMaterialSetSubClass, qxm::MaterialValues>,
      public qxm::MaterialValues {
    QXM_SINGLETON(CMaterialSet)

public:
    // The singleton; the database is not used (the set reads the project's materials
    // database).
    static CMaterialSet* Instance(qxm::Database* database);

    CMaterialSet(const CMaterialSet&) = default;
    CMaterialSet& operator=(const CMaterialSet&) = default;

    // Fills the cache with one row per material the common query lists for materialID (-1:
    // every material) on the materials database at path (empty: the project's); FALSE, with
    // an empty cache, when it lists none.
    BOOL OpenSet(long materialID, const std::wstring& path);
    // To the first row; on an empty cache the current values stay as they are.
    void MoveFirst();

    // Reads the first material of the common query that satisfies a filter expression
    // ("[MaterialName] = 'Water'"; its texts are never SQL) and makes the last cached row of
    // that material current. TRUE when a material was found, also when it is not cached;
    // FALSE, with the cursor as it was, when none matches or the filter does not parse (its
    // message is shown).
    BOOL FindFirst(const std::wstring& filter);

    // Every current value not set: texts empty, doubles 1e35, MaterialID and
    // Property22Integer 0; the cursor and the edit mode stay.
    void ClearLocalValues();
    // Every cached row: the available temperature and pressure, each when set, from their
    // units to internal units; then setCurrent.
    void ConvertUserToInternalUnits();
    // Every cached row: the cost and the measured density, each when set, from their units
    // to internal units with the material's molecular weight and molar density; then
    // setCurrent.
    void ConvertUserToInternalUnits(double molecularWeight, double molarDensity);

protected:
    CMaterialSet() = default;
    ~CMaterialSet() = default;
};
