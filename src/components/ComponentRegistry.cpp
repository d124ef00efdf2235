#include "qxmaterial/components/ComponentRegistry.h"

#include <algorithm>
#include <utility>

#include "qxmaterial/components/PureComponentData.h"

// Destroy deletes the registry while _instance still points at it: the objects it lets go
// of are unlisted first.
QXM_DEFINE_SINGLETON(ComponentRegistry)

ComponentRegistry::~ComponentRegistry() {
    removeAll();
}

void ComponentRegistry::release(std::unique_ptr<PureComponentData> data) {
    // An object still in use belongs to its handles from now on; the last one deletes it.
    if (data && data->getUseCount() > 0) (void)data.release();
}

void ComponentRegistry::add(PureComponentData* data) {
    // An object listed twice would be deleted twice.
    if (!data || holds(data)) return;
    listings_.emplace(data, std::unique_ptr<PureComponentData>(data));
    byIdentifier_.file(data, data->getComponentID());
}

PureComponentData* ComponentRegistry::find(long componentID) const {
    return byIdentifier_.first(componentID);
}

void ComponentRegistry::remove(PureComponentData* data) {
    const auto listing = listings_.find(data);
    if (listing == listings_.end()) return;
    std::unique_ptr<PureComponentData> removed = std::move(listing->second);
    byIdentifier_.unfile(data);
    listings_.erase(listing);
    release(std::move(removed));
}

void ComponentRegistry::removeAll() {
    Listings listed = std::exchange(listings_, {});
    byIdentifier_.clear();
    for (auto& [pointer, data] : listed) release(std::move(data));
}

void ComponentRegistry::setExternalNames(const Array<long>& ids, const Array<std::wstring>& names) {
    const int count = std::min(ids.getSize(), names.getSize());
    for (const auto& [pointer, data] : listings_)
        for (int j = 0; j < count; ++j)
            if (data->getComponentID() == ids[j]) data->setOvexName(names[j]);
}

bool ComponentRegistry::holds(const PureComponentData* data) const {
    return data && listings_.contains(data);
}

void ComponentRegistry::identifierChanged(const PureComponentData* data) {
    byIdentifier_.refile(data, data->getComponentID());
}
