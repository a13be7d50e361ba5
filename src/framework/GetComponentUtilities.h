#pragma once
// The one component search behind every query: fills a caller's list with the T components of an object,
// of its subtree (depth first, the object first) or of its ancestor chain (the object first, then upwards).
// An inactive object is searched only when includeInactive is set; disabled components are found too.
// Nothing is allocated beyond the list's own growth.
#include "engine/core/GameObject.h"
#include "framework/ObjectListPool.h"

namespace Framework::Utility {

class GetComponentUtilities {
public:
    GetComponentUtilities() = delete;

    // recursive: the subtree (or, with reverse, the ancestors) as well as the object itself.
    template <class T>
    static void GetComponents(const engine::GameObject& sceneObject, ObjectListPool::List& results,
                              bool recursive, bool includeInactive, bool reverse) {
        if (reverse) {
            for (const engine::GameObject* o = &sceneObject; o; o = recursive ? o->parent() : nullptr)
                AddOwn<T>(*o, results, includeInactive);
        } else if (recursive) {
            AddSubtree<T>(sceneObject, results, includeInactive);
        } else {
            AddOwn<T>(sceneObject, results, includeInactive);
        }
    }

private:
    template <class T>
    static void AddOwn(const engine::GameObject& o, ObjectListPool::List& results, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (const auto& component : o.components())
            if (auto* found = dynamic_cast<T*>(component.get())) results.push_back(static_cast<void*>(found));
    }

    template <class T>
    static void AddSubtree(const engine::GameObject& o, ObjectListPool::List& results, bool includeInactive) {
        // Below an inactive object everything is inactive in the hierarchy.
        if (!includeInactive && !o.activeInHierarchy()) return;
        AddOwn<T>(o, results, includeInactive);
        for (const auto& child : o.children())
            AddSubtree<T>(*child, results, includeInactive);
    }
};

} // namespace Framework::Utility
