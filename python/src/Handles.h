#pragma once

#include <memory>
#include <mutex>

#include "LibraryCall.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/materials/Material.h"

namespace qxmpy {

// A library object held by Python. It lives as long as the Python object, whatever the
// library's registry does meanwhile: a component is one counted handle on the library's
// component data, a material holds such handles in its phases. Letting it go may delete
// component data through the registry, so it is let go under the library lock.
template <class Object>
class Held {
public:
    explicit Held(std::unique_ptr<Object> object) : object_(std::move(object)) {}
    ~Held() {
        const std::lock_guard lock(libraryMutex());
        object_.reset();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Object& get() { return *object_; }
    const Object& get() const { return *object_; }

private:
    std::unique_ptr<Object> object_;
};

using ComponentHandle = Held<PureComponent>;
using MaterialHandle = Held<Material>;

// A new Python-held handle sharing a component's data; call it under the library lock.
inline std::unique_ptr<ComponentHandle> holding(const PureComponent& component) {
    return std::make_unique<ComponentHandle>(std::make_unique<PureComponent>(component));
}

// A read of a held object under the library lock, as a method or property of its class.
template <class Object, class Read>
auto reading(Read read) {
    return [read](const Held<Object>& held) {
        const std::lock_guard lock(libraryMutex());
        return read(held.get());
    };
}

// A change of a held object under the library lock, as a property setter of its class.
template <class Object, class Value, class Change>
auto changing(Change change) {
    return [change](Held<Object>& held, Value value) {
        const std::lock_guard lock(libraryMutex());
        change(held.get(), value);
    };
}

}  // namespace qxmpy
