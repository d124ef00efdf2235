#pragma once

#include <atomic>
#include <limits>
#include <optional>

namespace qxm {

// The last value a function of (key, argument) gave, for a getter that many threads may call
// at once on one shared object. A sequence counter guards the three fields: a reader that
// saw the counter move, or a writer at work, takes it as a miss and computes the value
// itself; a writer that finds another one writing leaves the cache as it is. Every field
// is an atomic, so a hit costs a few loads and no lock. A copy starts with what the other
// holds whole at that moment.
class LastValueCache {
public:
    LastValueCache() = default;
    LastValueCache(const LastValueCache& other) { copyFrom(other); }
    LastValueCache& operator=(const LastValueCache& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    // The value stored for exactly (key, argument), if it is there whole.
    std::optional<double> find(int key, double argument) const {
        const std::optional<Entry> entry = snapshot();
        if (!entry || entry->key != key || entry->argument != argument) return std::nullopt;
        return entry->value;
    }

    void store(int key, double argument, double value) {
        unsigned even = sequence_.load(std::memory_order_relaxed);
        if ((even & 1U) ||
            !sequence_.compare_exchange_strong(even, even + 1, std::memory_order_acquire))
            return;  // another writer is at work
        std::atomic_thread_fence(std::memory_order_release);
        key_.store(key, std::memory_order_relaxed);
        argument_.store(argument, std::memory_order_relaxed);
        value_.store(value, std::memory_order_relaxed);
        sequence_.store(even + 2, std::memory_order_release);
    }

    // Nothing is found until the next store.
    void clear() { store(0, kNoArgument, 0); }

private:
    struct Entry {
        int key;
        double argument;
        double value;
    };
    // NaN equals no argument, so an empty cache finds nothing.
    static constexpr double kNoArgument = std::numeric_limits<double>::quiet_NaN();

    std::optional<Entry> snapshot() const {
        const unsigned before = sequence_.load(std::memory_order_acquire);
        if (before & 1U) return std::nullopt;
        const Entry entry{key_.load(std::memory_order_relaxed),
                          argument_.load(std::memory_order_relaxed),
                          value_.load(std::memory_order_relaxed)};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) != before) return std::nullopt;
        return entry;
    }

    void copyFrom(const LastValueCache& other) {
        const Entry entry = other.snapshot().value_or(Entry{0, kNoArgument, 0});
        store(entry.key, entry.argument, entry.value);
    }

    std::atomic<unsigned> sequence_{0};  // odd while a writer is at work
    std::atomic<int> key_{0};
    std::atomic<double> argument_{kNoArgument};
    std::atomic<double> value_{0};
};

}  // namespace qxm
