#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/IdentifierIndex.h"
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
    // The component data, kept by the ComponentRegistry: add, find (by component identifier),
    // remove, remove all, name for the external system.
    void AddPureComponentData(PureComponentData* data);
    PureComponentData* GetPureComponentData(long componentID) const;
    void RemovePureComponentData(PureComponentData* data);
    void CleanUpPureComponents();
    // Nothing: null is never listed.
    void CleanUpPureComponentArray();
    void SetOrvanePropertiesComponentNames(Array<long> ids, Array<std::wstring> names);

    // The registered materials: copies, one per material read from the database, in order of
    // registration, found by identifier through an index (the first registered of an
    // identifier, as in a scan of the list). A registered material whose identifier changes
    // (setMaterialID, an assignment, a new read) is found under its new identifier.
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

    // Files a registered material under the identifier it has now; nothing for any other.
    static void identifierChanged(const Material* material);

    Materials(const Materials&) = delete;
    Materials& operator=(const Materials&) = delete;

private:
    Materials() = default;
    ~Materials();

    std::vector<std::unique_ptr<Material>> materials_;
    qxm::IdentifierIndex<Material> byIdentifier_;
};
