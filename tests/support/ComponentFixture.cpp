#include "ComponentFixture.h"

#include <algorithm>

#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"

namespace qxm::test {

ComponentRows::ComponentRows(long materialID, std::wstring name, std::wstring alias)
    : materialID_(materialID), name_(std::move(name)), alias_(std::move(alias)) {}

// The row of id, emptied, or a new empty row.
ComponentRows::Row& ComponentRows::emptyRow(long id) {
    Row empty;
    empty.propertyID = id;
    auto found =
        std::find_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.propertyID == id; });
    if (found != rows_.end()) {
        *found = empty;
        return *found;
    }
    return rows_.emplace_back(empty);
}

ComponentRows& ComponentRows::constant(long id, double value, const std::wstring& unit) {
    Row& r = emptyRow(id);
    r.doubleValue = value;
    r.valueUOM = unit;
    return *this;
}

ComponentRows& ComponentRows::text(long id, const std::wstring& text) {
    emptyRow(id).textValue = text;
    return *this;
}

ComponentRows& ComponentRows::integer(long id, long value) {
    emptyRow(id).integerValue = value;
    return *this;
}

ComponentRows& ComponentRows::unit(long id, const std::wstring& unit) {
    emptyRow(id).valueUOM = unit;
    return *this;
}

ComponentRows& ComponentRows::nullRow(long id) {
    emptyRow(id);
    return *this;
}

ComponentRows& ComponentRows::row(const Row& stated) {
    emptyRow(stated.propertyID) = stated;
    return *this;
}

ComponentRows& ComponentRows::parameterSet(long firstID, const std::vector<double>& values,
                                           long firstUnitID,
                                           const std::vector<std::wstring>& units) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != kNotSet) constant(firstID + static_cast<long>(i), values[i]);
    for (std::size_t i = 0; i < units.size(); ++i)
        unit(firstUnitID + static_cast<long>(i), units[i]);
    return *this;
}

ComponentRows& ComponentRows::correlation(const Correlation& set) {
    parameterSet(set.firstID, set.values, set.firstUnitID, set.units);
    if (set.selectorID != 0) selector(set.selectorID, set.equation);
    return *this;
}

ComponentRows& ComponentRows::runtimeParamLookup(const std::wstring& value) {
    runtimeParamLookup_ = value;
    return *this;
}

ComponentRows& ComponentRows::withoutMasterRow() {
    hasMasterRow_ = false;
    return *this;
}

// One transaction for all rows: the schema's writes share this open connection.
void MaterialsDatabase::write(const ComponentRows& component) {
    Database transaction;
    transaction.Open(ConnectString::make(path(), L""));
    transaction.BeginTrans();
    const std::wstring id = std::to_wstring(component.materialID());
    schema_.execute(L"DELETE FROM [Material] WHERE [MaterialID] = " + id);
    schema_.execute(L"DELETE FROM [ActualMaterialProperty] WHERE [MaterialID] = " + id);
    if (component.hasMasterRow()) {
        schema_.addMaterial(component.materialID(), component.name(), 1, L"", component.alias());
        if (!component.runtimeParamLookupValue().empty())
            schema_.execute(L"UPDATE [Material] SET [RuntimeParamLookup] = '" +
                            component.runtimeParamLookupValue() + L"' WHERE [MaterialID] = " + id);
    }
    for (const ComponentRows::Row& row : component.rows())
        schema_.setProperty(component.materialID(), row.propertyID, row.doubleValue, row.valueUOM,
                            row.textValue, row.integerValue);
    transaction.CommitTrans();
}

std::unique_ptr<PureComponentData> MaterialsDatabase::load(long materialID) const {
    return std::make_unique<PureComponentData>(materialID);
}

std::unique_ptr<PureComponentData> MaterialsDatabase::load(const ComponentRows& component) {
    write(component);
    return load(component.materialID());
}

PureComponentData* registerComponent(long materialID, const std::wstring& name) {
    auto data = std::make_unique<PureComponentData>();
    data->setMaterialID(materialID);
    data->setCommonName(name);
    Materials::Instance()->AddPureComponentData(data.get());
    return data.release();
}

}  // namespace qxm::test
