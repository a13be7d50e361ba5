#pragma once
// dynamic_cast for the UI's per-frame walks (layout signatures, event dispatch), which ask the same
// question of the same few component types thousands of times a frame. Whether a component's dynamic
// type converts to T is remembered per type, so a component that is not a T costs a table lookup instead
// of a cross-cast; one that is still goes through dynamic_cast for its pointer. Main thread only.
#include "engine/core/Component.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

class CachedCast {
public:
    template <class T> static T* As(Component* component) {
        return component && Is<T>(*component) ? dynamic_cast<T*>(component) : nullptr;
    }
    template <class T> static const T* As(const Component* component) {
        return component && Is<T>(*component) ? dynamic_cast<const T*>(component) : nullptr;
    }
    template <class T> static bool Is(const Component& component) {
        static std::unordered_map<const std::type_info*, bool> answers;
        const std::type_info* type = &typeid(component);
        auto it = answers.find(type);
        if (it == answers.end())
            it = answers.emplace(type, dynamic_cast<const T*>(&component) != nullptr).first;
        return it->second;
    }
};

} // namespace engine
