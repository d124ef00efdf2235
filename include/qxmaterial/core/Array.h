#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "qxmaterial/platform/MessageBox.h"

// The library's dynamic array. Every slot of the storage holds a live, default-constructed
// T; elements are assigned into slots. The storage grows by a fixed step of growBy (10)
// slots, never by doubling, and elements are moved into the new storage.
template <class T>
class Array {
public:
    static constexpr int kGrowBy = 10;

    Array() = default;
    explicit Array(int n) {
        if (n > 0) {
            items = allocate(n);
            capacity = n;
        }
    }
    Array(const Array& other) { copyFrom(other); }
    Array(Array&& other) noexcept
        : items(std::exchange(other.items, nullptr)),
          capacity(std::exchange(other.capacity, 0)),
          growBy(other.growBy),
          count(std::exchange(other.count, 0)) {}
    Array& operator=(const Array& other) {
        if (this != &other) {
            release();
            copyFrom(other);
        }
        return *this;
    }
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            release();
            items = std::exchange(other.items, nullptr);
            capacity = std::exchange(other.capacity, 0);
            growBy = other.growBy;
            count = std::exchange(other.count, 0);
        }
        return *this;
    }
    ~Array() { release(); }

    // value may be an element of this array: it is copied before the storage grows.
    void add(const T& value) {
        if (count < capacity) {
            items[count++] = value;
            return;
        }
        T copy(value);
        grow();
        items[count++] = std::move(copy);
    }

    // Removes the element at index, keeping the order of the rest; out of range does nothing.
    void removeAt(int index) {
        if (index < 0 || index >= count) return;
        for (int i = index; i + 1 < count; ++i) items[i] = std::move(items[i + 1]);
        items[--count] = T();
    }

    void removeAll() {
        while (count > 0) removeAt(count - 1);
    }

    T& operator[](int index) { return isInBounds(index) ? items[index] : outOfBounds(); }
    const T& operator[](int index) const {
        return isInBounds(index) ? items[index] : outOfBounds();
    }

    int getSize() const { return count; }
    int getCapacity() const { return capacity; }
    int getGrowBy() const { return growBy; }

    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    bool isInBounds(int index) const { return index >= 0 && index < count; }

    // After the message, the caller gets a scratch element outside the storage, reset on
    // every bad access, so that nothing beyond the storage is read or written.
    static T& outOfBounds() {
        qxm::showMessage(L"Attempted to access array member out-of-bounds");
        static T scratch;
        scratch = T();
        return scratch;
    }

    // Plain values live in malloc'd storage so that growth can extend it in place; class
    // types are constructed and destroyed with their storage.
    static constexpr bool kPlain =
        std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>;

    static T* allocate(int n) {
        if constexpr (kPlain) {
            void* storage = std::calloc(static_cast<std::size_t>(n), sizeof(T));
            if (!storage) throw std::bad_alloc();
            return static_cast<T*>(storage);
        } else {
            return new T[n]();
        }
    }

    static void deallocate(T* storage) {
        if constexpr (kPlain)
            std::free(storage);
        else
            delete[] storage;
    }

    void grow() {
        const int newCapacity = capacity + growBy;
        if constexpr (kPlain) {
            void* storage = std::realloc(items, static_cast<std::size_t>(newCapacity) * sizeof(T));
            if (!storage) throw std::bad_alloc();
            items = static_cast<T*>(storage);
            std::memset(static_cast<void*>(items + capacity), 0,
                        static_cast<std::size_t>(growBy) * sizeof(T));
        } else {
            T* storage = allocate(newCapacity);
            for (int i = 0; i < count; ++i) storage[i] = std::move(items[i]);
            deallocate(items);
            items = storage;
        }
        capacity = newCapacity;
    }

    void copyFrom(const Array& other) {
        growBy = other.growBy;
        if (other.capacity > 0) {
            items = allocate(other.capacity);
            for (int i = 0; i < other.count; ++i) items[i] = other.items[i];
        }
        capacity = other.capacity;
        count = other.count;
    }

    void release() {
        deallocate(items);
        items = nullptr;
        capacity = 0;
        count = 0;
    }

    T* items = nullptr;
    int capacity = 0;
    int growBy = kGrowBy;
    int count = 0;
};
