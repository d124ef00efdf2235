#include "qxmaterial/components/ComponentRegistry.h"

#include <algorithm>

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
    const IndexKey key{data->getComponentID(), listed_++};
    listings_.emplace(data, Listing{std::unique_ptr<PureComponentData>(data), key});
    byIdentifier_.emplace(key, data);
}

PureComponentData* ComponentRegistry::find(long componentID) const {
    const auto first = byIdentifier_.lower_bound({componentID, 0});
    return first != byIdentifier_.end() && first->first.first == componentID ? first->second
                                                                             : nullptr;
}

void ComponentRegistry::remove(PureComponentData* data) {
    const auto listing = listings_.find(data);
    if (listing == listings_.end()) return;
    std::unique_ptr<PureComponentData> removed = std::move(listing->second.data);
    byIdentifier_.erase(listing->second.key);
    listings_.erase(listing);
    release(std::move(removed));
}

void ComponentRegistry::removeAll() {
    std::unordered_map<const PureComponentData*, Listing> listed = std::exchange(listings_, {});
    byIdentifier_.clear();
    for (auto& [pointer, listing] : listed) release(std::move(listing.data));
}

void ComponentRegistry::setExternalNames(const Array<long>& ids, const Array<std::wstring>& names) {
    const int count = std::min(ids.getSize(), names.getSize());
    for (const auto& [pointer, listing] : listings_)
        for (int j = 0; j < count; ++j)
            if (listing.data->getComponentID() == ids[j]) listing.data->setOvexName(names[j]);
}

bool ComponentRegistry::holds(const PureComponentData* data) const {
    return data && listings_.contains(data);
}

void ComponentRegistry::identifierChanged(const PureComponentData* data) {
    const auto listing = listings_.find(data);
    if (listing == listings_.end()) return;
    IndexKey& key = listing->second.key;
    if (key.first == data->getComponentID()) return;
    auto filed = byIdentifier_.extract(key);
    key.first = data->getComponentID();
    filed.key() = key;
    byIdentifier_.insert(std::move(filed));
}
