#pragma once

#include <string>

#include "qxmaterial/core/NotSet.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/export.h"

namespace qxm {

class Database;

// The master values of a material: the columns of its row of the common query and the
// property rows kept with them (property identifier in the comment). Not set: 1e35 for a
// double, the empty string for a text.
struct QXM_API MaterialValues {
    std::wstring Alias;
    double AvailablePressure = kNotSet;
    double AvailableTemperature = kNotSet;
    std::wstring Class;
    double Cost = kNotSet;
    std::wstring CostUOM;
    std::wstring DataSource;
    std::wstring Description;
    long MaterialID = 0;
    std::wstring MaterialName;
    // The kind, from [MaterialTypeID]: "PureComp", "Mixture", "Cell", "Utility",
    // "Pseudocomponent", or empty for any other value.
    std::wstring MaterialType;
    std::wstring Phase;  // 30, in [TextValue]
    std::wstring AvailablePressureUOM;
    std::wstring SafetyNote;
    std::wstring AvailableTemperatureUOM;
    std::wstring WhoEntered;
    std::wstring CASCode;
    double Property467Value = kNotSet;  // 467
    std::wstring Property467UOM;
    std::wstring Comments;
    std::wstring CompanyCode;
    std::wstring MSDSCode;
    double Property466Value = kNotSet;  // 466
    std::wstring PurchasingCode;
    // 4 to 8: the regulatory categories 0 to 4, in [TextValue].
    std::wstring Property4Text;
    std::wstring Property5Text;
    std::wstring Property6Text;
    std::wstring Property7Text;
    std::wstring Property8Text;
    std::wstring SAPCode;
    std::wstring Property3Text;        // 3
    std::wstring Property22UOM;        // 22, [ValueUOM]
    long Property22Integer = 0;        // 22, [DoubleValue] truncated toward zero
    double MeasuredDensity = kNotSet;  // 468
    std::wstring MeasuredDensityUOM;
    std::wstring Property13Text;  // 13: regulatory category 9
    // 9 to 12: the regulatory categories 5 to 8.
    std::wstring Property9Text;
    std::wstring Property10Text;
    std::wstring Property11Text;
    std::wstring Property12Text;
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
