#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SchemaDatabase.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/NotSet.h"

class PureComponentData;

namespace qxm::test {

// A correlation as the materials database holds it: its parameters at consecutive property
// identifiers from firstID (a kNotSet parameter has no row), its units at consecutive
// identifiers from firstUnitID, and, when selectorID is not 0, the equation selector that
// names its form.
struct Correlation {
    long firstID = 0;
    std::vector<double> values;
    long firstUnitID = 0;
    std::vector<std::wstring> units;
    long selectorID = 0;
    double equation = kNotSet;
};

// One component stated as the materials database holds it: a master row (name, alias,
// runtime lookup flag) and property rows (material, property identifier, double value,
// unit, text, integer). A value left at its not-set marker is written as null.
//
//     ComponentRows water(10, L"WATER");
//     water.constant(1, 18.015).constant(31, 647.14, L"K").text(30, L"Liquid1");
//     water.parameterSet(119, {5.459, 0.30542, 647.13, 0.081, 0, 273.16, 647.13},
//                        126, {L"kmole/Cubic m", L"K"});
//     water.selector(503, 105);
//     db.write(water);
class ComponentRows {
public:
    struct Row {
        long propertyID = 0;
        double doubleValue = kNotSet;
        std::wstring valueUOM;
        std::wstring textValue;
        long integerValue = kNotSetInt;
    };

    explicit ComponentRows(long materialID, std::wstring name = L"", std::wstring alias = L"");

    // A value with its unit ("" for none).
    ComponentRows& constant(long id, double value, const std::wstring& unit = L"");
    ComponentRows& text(long id, const std::wstring& text);
    ComponentRows& integer(long id, long value);
    // A unit row: the unit in [ValueUOM], nothing else.
    ComponentRows& unit(long id, const std::wstring& unit);
    // A row whose every value column is null.
    ComponentRows& nullRow(long id);
    // A row stated column by column, in place of any row of the same identifier.
    ComponentRows& row(const Row& stated);
    // Values at consecutive identifiers from firstID (a kNotSet value writes no row), then
    // units at consecutive identifiers from firstUnitID.
    ComponentRows& parameterSet(long firstID, const std::vector<double>& values,
                                long firstUnitID = 0, const std::vector<std::wstring>& units = {});
    // A whole correlation: its parameter set and its selector.
    ComponentRows& correlation(const Correlation& set);
    // An equation selector (properties 502 to 514).
    ComponentRows& selector(long id, double equation) { return constant(id, equation); }
    // Property 469: take every further property row from another component.
    ComponentRows& redirectTo(long componentID) {
        return integer(property::kRedirection, componentID);
    }

    ComponentRows& runtimeParamLookup(const std::wstring& value);
    // Only property rows: no master row for the material.
    ComponentRows& withoutMasterRow();

    long materialID() const { return materialID_; }
    const std::wstring& name() const { return name_; }
    const std::wstring& alias() const { return alias_; }
    const std::wstring& runtimeParamLookupValue() const { return runtimeParamLookup_; }
    bool hasMasterRow() const { return hasMasterRow_; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    Row& emptyRow(long id);

    long materialID_;
    std::wstring name_;
    std::wstring alias_;
    std::wstring runtimeParamLookup_;
    bool hasMasterRow_ = true;
    std::vector<Row> rows_;
};

// A fresh project whose materials database is made from the shipped schema in a temporary
// folder; while it lives it is the project's materials database, so that components load
// from it as the host loads them.
class MaterialsDatabase {
public:
    MaterialsDatabase() = default;
    MaterialsDatabase(const MaterialsDatabase&) = delete;
    MaterialsDatabase& operator=(const MaterialsDatabase&) = delete;

    // Writes the master row and every property row in place of all rows of the material.
    void write(const ComponentRows& component);
    // Loads a component from this database as the host loads it.
    std::unique_ptr<PureComponentData> load(long materialID) const;
    // Writes the component's rows, then loads it.
    std::unique_ptr<PureComponentData> load(const ComponentRows& component);
    // Deletes the property row (materialID, id) when it exists.
    void erase(long materialID, long id) { schema_.eraseProperty(materialID, id); }
    std::wstring path() const { return schema_.materialsPath(); }
    SchemaDatabase& schema() { return schema_; }

private:
    SchemaDatabase schema_;
};

// Component data registered by hand in the Materials registry, so that handles find it
// without a database; the registry owns it.
PureComponentData* registerComponent(long materialID, const std::wstring& name = L"");

}  // namespace qxm::test
