#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/IdentifierIndex.h"
#include "qxmaterial/core/Singleton.h"
#include "qxmaterial/export.h"

class PureComponentData;

// The data of every loaded component, so that all handles on one component share one
// object. The registry owns the data listed in it; PureComponent handles count their uses of
// an object, and the handle that drops the count to zero asks the registry to delete it.
// When the registry lets go of objects that handles still use (clean-up, Destroy, removal),
// it unlists them and the last handle deletes them, so that no handle is left on freed
// memory.
//
// Objects are found by component identifier through a sorted index; among objects of one
// identifier the one listed first is found. An object whose identifier changes while it is
// listed (setMaterialID, a reload) is filed under its new identifier.
class QXM_API ComponentRegistry {
    QXM_SINGLETON(ComponentRegistry)

public:
    // Lists the object and takes ownership; an object listed already, or null, is not listed
    // again.
    void add(PureComponentData* data);
    // The object listed first with this component identifier, or null.
    PureComponentData* find(long componentID) const;
    // Unlists the object and deletes it unless handles still use it; nothing when unlisted.
    void remove(PureComponentData* data);
    // Unlists every object; deletes those no handle uses, the others go with their last
    // handle.
    void removeAll();
    // Gives each listed component whose identifier equals ids[j] the external name names[j];
    // the last matching index wins, an identifier without a name is skipped.
    void setExternalNames(const Array<long>& ids, const Array<std::wstring>& names);
    // True while the object is listed here.
    bool holds(const PureComponentData* data) const;
    // Files a listed object under the identifier it has now.
    void identifierChanged(const PureComponentData* data);

    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

private:
    ComponentRegistry() = default;
    ~ComponentRegistry();

    using Listings =
        std::unordered_map<const PureComponentData*, std::unique_ptr<PureComponentData>>;

    // Takes an object off the list and deletes it when no handle uses it.
    static void release(std::unique_ptr<PureComponentData> data);

    Listings listings_;
    qxm::IdentifierIndex<PureComponentData> byIdentifier_;
};
