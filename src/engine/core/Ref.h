#pragma once
// A non-owning handle to an engine object. It turns false (and Get() null) once the object is destroyed,
// so code may keep a Ref across frames where it must never keep a raw pointer.
#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: a null handle converts like a pointer
    Ref(T* object)
        : _id(object ? object->GetInstanceID() : ObjectId{}) {} // NOLINT: handles build from pointers

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _id(other.Id()) {} // NOLINT

    T* Get() const {
        auto* object = ObjectRegistry::Resolve(_id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }

    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId _id;
};

} // namespace engine
