#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace qxm {

// Objects filed under an identifier, each at most once, in the order they were filed: the
// object found for an identifier is the one filed first among those filed under it, as a
// scan of a list in that order would find it. An object filed anew under another identifier
// keeps its place in the order. Lookups take logarithmic time; the index does not own the
// objects.
template <class T>
class IdentifierIndex {
public:
    // Files object after every object filed before; false when it is filed already.
    bool file(T* object, long identifier) {
        const Key key{identifier, filed_};
        if (!keys_.emplace(object, key).second) return false;
        ++filed_;
        byIdentifier_.emplace(key, object);
        return true;
    }

    // Takes object out of the index; false when it was not in it.
    bool unfile(const T* object) {
        const auto filed = keys_.find(object);
        if (filed == keys_.end()) return false;
        byIdentifier_.erase(filed->second);
        keys_.erase(filed);
        return true;
    }

    // Files an object of the index under the identifier it has now, in the place it had.
    void refile(const T* object, long identifier) {
        const auto filed = keys_.find(object);
        if (filed == keys_.end() || filed->second.first == identifier) return;
        auto entry = byIdentifier_.extract(filed->second);
        filed->second.first = identifier;
        entry.key() = filed->second;
        byIdentifier_.insert(std::move(entry));
    }

    // The object filed first under identifier, or null.
    T* first(long identifier) const {
        const auto found = byIdentifier_.lower_bound({identifier, 0});
        return found != byIdentifier_.end() && found->first.first == identifier ? found->second
                                                                                : nullptr;
    }

    bool holds(const T* object) const { return object && keys_.contains(object); }

    void clear() {
        keys_.clear();
        byIdentifier_.clear();
    }

private:
    // An object's identifier and its place in the order of filing.
    using Key = std::pair<long, std::uint64_t>;

    std::unordered_map<const T*, Key> keys_;
    std::map<Key, T*> byIdentifier_;
    std::uint64_t filed_ = 0;
};

}  // namespace qxm
