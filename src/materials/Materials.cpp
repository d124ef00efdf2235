#include "qxmaterial/materials/Materials.h"

#include <vector>

#include "db/LoadingLock.h"
#include "db/MaterialsConnection.h"
#include "db/PropertyRecordFamilyImpl.h"
#include "db/PropertyRowStream.h"
#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/QueryReadAhead.h"

Materials* Materials::_instance = nullptr;

Materials* Materials::Instance() {
    if (!_instance) _instance = new Materials();
    return _instance;
}

// The registered materials go first: they give their component handles back to the
// component registry while it still lists the data. The component registry goes too, even
// when no material was ever registered: a new registry starts without components.
void Materials::Destroy() {
    delete _instance;
    _instance = nullptr;
    ComponentRegistry::Destroy();
}

Materials::~Materials() = default;

void Materials::AddPureComponentData(PureComponentData* data) {
    ComponentRegistry::Instance()->add(data);
}

PureComponentData* Materials::GetPureComponentData(long componentID) const {
    return ComponentRegistry::Instance()->find(componentID);
}

void Materials::RemovePureComponentData(PureComponentData* data) {
    ComponentRegistry::Instance()->remove(data);
}

void Materials::CleanUpPureComponents() {
    ComponentRegistry::Instance()->removeAll();
}

void Materials::CleanUpPureComponentArray() {}

void Materials::SetOrvanePropertiesComponentNames(Array<long> ids, Array<std::wstring> names) {
    ComponentRegistry::Instance()->setExternalNames(ids, names);
}

bool Materials::holdsPureComponentData(const PureComponentData* data) const {
    return ComponentRegistry::_instance && ComponentRegistry::_instance->holds(data);
}

void Materials::AddMaterial(long materialID) {
    Material read;
    read.createFromMaterialID(materialID, -1);
}

void Materials::AddMaterial(const Material* material) {
    if (!material) return;
    materials_.push_back(std::make_unique<Material>(*material));
    byIdentifier_.file(materials_.back().get(), materials_.back()->getMaterialID());
}

Material* Materials::GetMaterial(long materialID) const {
    return byIdentifier_.first(materialID);
}

void Materials::RemoveMaterial(long materialID) {
    Material* first = byIdentifier_.first(materialID);
    if (!first) return;
    byIdentifier_.unfile(first);
    std::erase_if(materials_, [first](const auto& material) { return material.get() == first; });
}

void Materials::identifierChanged(const Material* material) {
    if (_instance) _instance->byIdentifier_.refile(material, material->getMaterialID());
}

// The identifiers are listed first and the shared set let go, since reading each material
// opens the common query again. The list and every material come from one snapshot of the
// materials database, read under one loading lock.
void Materials::PopulateMaterialsList() {
    const qxm::LoadingLock loading;
    const qxm::MaterialsReading reading;
    std::vector<long> identifiers;
    qxm::records::listMaterials(qxm::records::kEveryMaterial, L"", L"", identifiers);
    CMaterialCommonSet::Destroy();
    // Each table and query the materials are read from is read once, not once per material
    // (a round trip each on a server); the property rows of every material come from one
    // query in key order.
    const qxm::QueryReadAhead readAhead;
    qxm::PropertyRowStream propertyRows;
    for (long materialID : identifiers) {
        propertyRows.reading(materialID);
        AddMaterial(materialID);
    }
}
