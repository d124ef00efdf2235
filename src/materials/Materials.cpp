#include "qxmaterial/materials/Materials.h"

#include <algorithm>
#include <utility>

#include "db/LoadingLock.h"
#include "db/PropertyRecordFamilyImpl.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/platform/QueryReadAhead.h"

// Destroy deletes the registry while _instance still points at it: materials deleted first
// release their component handles back into it.
QXM_DEFINE_SINGLETON(Materials)

Materials::~Materials() {
    // The registered materials go first: they give their component handles back to the
    // registry while it still lists the data.
    materials_.clear();
    CleanUpPureComponents();
}

void Materials::release(std::unique_ptr<PureComponentData> data) {
    // An object still in use belongs to its handles from now on; the last one deletes it.
    if (data && data->getUseCount() > 0) (void)data.release();
}

void Materials::AddPureComponentData(PureComponentData* data) {
    // An object listed twice would be deleted twice.
    if (data && holdsPureComponentData(data)) return;
    pureComponents_.emplace_back(data);
}

PureComponentData* Materials::GetPureComponentData(long componentID) const {
    for (const auto& data : pureComponents_)
        if (data && data->getComponentID() == componentID) return data.get();
    return nullptr;
}

void Materials::RemovePureComponentData(PureComponentData* data) {
    const auto entry = std::find_if(pureComponents_.begin(), pureComponents_.end(),
                                    [data](const auto& listed) { return listed.get() == data; });
    if (entry == pureComponents_.end() || !data) return;
    std::unique_ptr<PureComponentData> removed = std::move(*entry);
    pureComponents_.erase(entry);
    release(std::move(removed));
}

void Materials::CleanUpPureComponents() {
    std::vector<std::unique_ptr<PureComponentData>> listed = std::exchange(pureComponents_, {});
    for (auto& data : listed) release(std::move(data));
}

void Materials::CleanUpPureComponentArray() {
    std::erase_if(pureComponents_, [](const auto& data) { return !data; });
}

void Materials::SetOrvanePropertiesComponentNames(Array<long> ids, Array<std::wstring> names) {
    // An identifier without a name is skipped.
    const int count = std::min(ids.getSize(), names.getSize());
    for (const auto& data : pureComponents_) {
        if (!data) continue;
        for (int j = 0; j < count; ++j)
            if (data->getComponentID() == ids[j]) data->setOvexName(names[j]);
    }
}

bool Materials::holdsPureComponentData(const PureComponentData* data) const {
    return data && std::any_of(pureComponents_.begin(), pureComponents_.end(),
                               [data](const auto& listed) { return listed.get() == data; });
}

void Materials::AddMaterial(long materialID) {
    Material read;
    read.createFromMaterialID(materialID, -1);
}

void Materials::AddMaterial(const Material* material) {
    if (material) materials_.push_back(std::make_unique<Material>(*material));
}

Material* Materials::GetMaterial(long materialID) const {
    for (const auto& material : materials_)
        if (material->getMaterialID() == materialID) return material.get();
    return nullptr;
}

void Materials::RemoveMaterial(long materialID) {
    const auto registered = std::find_if(
        materials_.begin(), materials_.end(),
        [materialID](const auto& material) { return material->getMaterialID() == materialID; });
    if (registered != materials_.end()) materials_.erase(registered);
}

// The identifiers are listed first and the shared set let go, since reading each material
// opens the common query again.
void Materials::PopulateMaterialsList() {
    const qxm::LoadingLock loading;
    std::vector<long> identifiers;
    qxm::records::listMaterials(qxm::records::kEveryMaterial, L"", L"", identifiers);
    CMaterialCommonSet::Destroy();
    // On a server each table and query the materials are read from is read once, not once
    // per material.
    const qxm::QueryReadAhead readAhead;
    for (long materialID : identifiers) AddMaterial(materialID);
}
