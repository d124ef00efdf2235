#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/export.h"

class Material;
class PureComponentData;

// The process-wide registry of the library's in-memory objects: every material read from the
// database, and the data of every loaded component, which the component operations below
// reach in the ComponentRegistry (the owner, see there), so that all handles on one component
// share one object. Destroy deletes the registered materials first, then the component
// registry with the data no handle uses any more.
class QXM_API Materials {
    QXM_SINGLETON(Materials)

public:
    // Appends; the registry takes ownership.
    void AddPureComponentData(PureComponentData* data);
    // The first listed object with this component identifier, or null.
    PureComponentData* GetPureComponentData(long componentID) const;
    // Unlists the object and deletes it unless handles still use it; nothing when unlisted.
    void RemovePureComponentData(PureComponentData* data);
    // Unlists every object; deletes those no handle uses, the others go with their last
    // handle.
    void CleanUpPureComponents();
    // Removes null entries from the component list (null is never listed).
    void CleanUpPureComponentArray();
    // Gives each listed component whose identifier equals ids[j] the external name names[j];
    // the last matching index wins.
    void SetOrvanePropertiesComponentNames(Array<long> ids, Array<std::wstring> names);

    // The registered materials: copies, one per material read from the database, in order of
    // registration.
    //
    // Reads material materialID from the database (Material::createFromMaterialID), which
    // registers a copy unless one is registered already.
    void AddMaterial(long materialID);
    // Registers a copy of material; copies of one identifier are not prevented.
    void AddMaterial(const Material* material);
    // The first registered material with this identifier, or null; the registry keeps it.
    Material* GetMaterial(long materialID) const;
    // Deletes the first registered material with this identifier; nothing when there is none.
    void RemoveMaterial(long materialID);
    // Reads every material the project's materials database lists; materials registered
    // already are not read again.
    void PopulateMaterialsList();
    int getNumberOfMaterials() const { return static_cast<int>(materials_.size()); }

    // True while the object is listed here.
    bool holdsPureComponentData(const PureComponentData* data) const;

    Materials(const Materials&) = delete;
    Materials& operator=(const Materials&) = delete;

private:
    Materials() = default;
    ~Materials();

    std::vector<std::unique_ptr<Material>> materials_;
};
