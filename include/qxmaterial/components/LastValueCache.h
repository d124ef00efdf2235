#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

namespace qxm {

// The last value a function of (key, argument) gave, for a getter that many threads may call
// at once on one shared object. Every field is an atomic, so a hit costs a few plain loads
// and a store a few plain stores, with no lock and no read-modify-write:
// - a sequence counter, odd while a writer is at work, makes a reader that saw it move take
//   the record as a miss (and compute the value itself);
// - writers at work at the same moment (with the same key: the key does not change while
//   the getter runs) may interleave their fields; the check word, the bits of key,
//   argument and value combined, lets a mix of two records pass only where it is itself a
//   true record (same argument, or same value), so any other mix is a miss too.
// A copy starts with what the other holds at that moment.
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
        // Most calls ask another argument: one load tells them so without the whole record.
        if (argument_.load(std::memory_order_relaxed) != argument) return std::nullopt;
        const std::optional<Entry> entry = snapshot();
        if (!entry || entry->key != key || entry->argument != argument) return std::nullopt;
        return entry->value;
    }

    void store(int key, double argument, double value) {
        const std::uint32_t begun = sequence_.load(std::memory_order_relaxed) | 1U;
        sequence_.store(begun, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        key_.store(key, std::memory_order_relaxed);
        argument_.store(argument, std::memory_order_relaxed);
        value_.store(value, std::memory_order_relaxed);
        check_.store(checkOf(key, argument, value), std::memory_order_relaxed);
        sequence_.store(begun + 1, std::memory_order_release);
    }

private:
    struct Entry {
        int key;
        double argument;
        double value;
    };
    // NaN equals no argument, so an empty cache finds nothing.
    static constexpr double kNoArgument = std::numeric_limits<double>::quiet_NaN();

    static std::uint64_t checkOf(int key, double argument, double value) {
        return std::bit_cast<std::uint64_t>(argument) ^ std::bit_cast<std::uint64_t>(value) ^
               static_cast<std::uint64_t>(key);
    }

    std::optional<Entry> snapshot() const {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        const Entry entry{key_.load(std::memory_order_relaxed),
                          argument_.load(std::memory_order_relaxed),
                          value_.load(std::memory_order_relaxed)};
        const std::uint64_t check = check_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1U) || sequence_.load(std::memory_order_relaxed) != before) return {};
        if (check != checkOf(entry.key, entry.argument, entry.value)) return {};
        return entry;
    }

    void copyFrom(const LastValueCache& other) {
        const Entry entry = other.snapshot().value_or(Entry{0, kNoArgument, 0});
        store(entry.key, entry.argument, entry.value);
    }

    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<int> key_{0};
    std::atomic<double> argument_{kNoArgument};
    std::atomic<double> value_{0};
    std::atomic<std::uint64_t> check_{checkOf(0, kNoArgument, 0)};
};

}  // namespace qxm
