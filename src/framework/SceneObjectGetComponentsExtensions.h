#pragma once
// Allocation-free component queries on a scene object, and switching every component of a kind in a
// subtree on or off (the one-frame layout freeze uses it). Absent objects are argument errors naming
// "sceneObject".
#include "engine/core/GameObject.h"
#include "framework/GetComponentQuery.h"

#include <stdexcept>

namespace Framework::Utility {

class SceneObjectGetComponentsExtensions {
public:
    SceneObjectGetComponentsExtensions() = delete;

    // The object itself.
    template <class T>
    static GetComponentQuery<T> GetComponentsQuery(engine::GameObject* sceneObject,
                                                   bool includeInactive = false) {
        return {Checked(sceneObject), false, includeInactive, false};
    }
    // The object and all its descendants, depth first.
    template <class T>
    static GetComponentQuery<T> ComponentsInChildrenQuery(engine::GameObject* sceneObject,
                                                          bool includeInactive = false) {
        return {Checked(sceneObject), true, includeInactive, false};
    }
    // The object and its ancestors, from the object upwards.
    template <class T>
    static GetComponentQuery<T> ComponentsInParentQuery(engine::GameObject* sceneObject,
                                                        bool includeInactive = false) {
        return {Checked(sceneObject), true, includeInactive, true};
    }

    // Sets the enabled flag of every T on the object and its descendants, in search order.
    template <class T>
    static void SetComponentsInChildrenEnabledState(engine::GameObject* sceneObject, bool enabled,
                                                    bool includeInactive) {
        auto list = ObjectListPool::Rent();
        GetComponentUtilities::GetComponents<T>(Checked(sceneObject), list, true, includeInactive, false);
        for (void* found : list)
            static_cast<T*>(found)->SetEnabled(enabled);
        ObjectListPool::Return(std::move(list));
    }

private:
    static engine::GameObject& Checked(engine::GameObject* sceneObject) {
        if (!sceneObject) throw std::invalid_argument("sceneObject");
        return *sceneObject;
    }
};

} // namespace Framework::Utility
