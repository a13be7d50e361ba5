#pragma once
// Scene-wide component lookups without allocation: every root in scene order, and in each root's subtree
// every T depth first (the root included). All rented lists go back to ObjectListPool on every path,
// also when a callback throws.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/GetComponentQuery.h"
#include "framework/RootsIterator.h"

#include <functional>
#include <stdexcept>

namespace Framework::Utility {

class SceneExtensions {
public:
    SceneExtensions() = delete;

    static RootsIterator IterateRoots(const engine::Scene* scene) { return RootsIterator(scene); }

    // Calls onElement for every T of the scene. Throws std::invalid_argument "onElement" without one.
    template <class T>
    static void IterateComponents(const engine::Scene* scene, const std::function<void(T*)>& onElement,
                                  bool includeInactive = false) {
        if (!onElement) throw std::invalid_argument("onElement");
        for (engine::GameObject* root : IterateRoots(scene).GetEnumerator())
            for (T* component : GetComponentQuery<T>(*root, true, includeInactive, false).GetEnumerator())
                onElement(component);
    }

    // The first T of the scene that filter accepts. Throws std::invalid_argument "filter" without one.
    template <class T>
    static bool FindComponent(const engine::Scene* scene, const std::function<bool(T*)>& filter, T*& found,
                              bool includeInactive = false) {
        if (!filter) throw std::invalid_argument("filter");
        found = nullptr;
        for (engine::GameObject* root : IterateRoots(scene).GetEnumerator()) {
            for (T* component : GetComponentQuery<T>(*root, true, includeInactive, false).GetEnumerator()) {
                if (filter(component)) {
                    found = component;
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace Framework::Utility
