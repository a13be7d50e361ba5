/*
 * Builds query values for a component's own object, its children or its parents. The three
 * factories differ only in the two fixed flags they pass. Each goes through ObjectOf first, so an
 * absent component fails when the query is made, before there is anything to walk.
 */
#pragma once
// The component queries started from a component: they search from the component's scene object. An
// absent component is an argument error naming "component".
#include "engine/core/Component.h"
#include "framework/GetComponentQuery.h"

#include <stdexcept>

namespace Framework::Utility {

class ComponentGetComponentsExtensions {
public:
    ComponentGetComponentsExtensions() = delete;

    template <class T>
    static GetComponentQuery<T> GetComponentsQuery(const engine::Component* component,
                                                   bool includeInactive = false) {
        return {ObjectOf(component), false, includeInactive, false};
    }
    template <class T>
    static GetComponentQuery<T> ComponentsInChildrenQuery(const engine::Component* component,
                                                          bool includeInactive = false) {
        return {ObjectOf(component), true, includeInactive, false};
    }
    // Both fixed flags are true here: the first widens the search beyond the object itself, the
    // last turns it from the children to the parents.
    template <class T>
    static GetComponentQuery<T> ComponentsInParentQuery(const engine::Component* component,
                                                        bool includeInactive = false) {
        return {ObjectOf(component), true, includeInactive, true};
    }

private:
    static engine::GameObject& ObjectOf(const engine::Component* component) {
        if (!component) throw std::invalid_argument("component");
        return *component->gameObject();
    }
};

} // namespace Framework::Utility
