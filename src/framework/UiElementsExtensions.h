#pragma once
// Helpers on a retained UI tree, here the scene tree of UI objects: the last child (of a kind), taking
// it out, and whether there are children. An absent element is an argument error naming "element".
#include "engine/core/GameObject.h"

#include <stdexcept>

namespace Framework::Utility {

class UiElementsExtensions {
public:
    UiElementsExtensions() = delete;

    static bool GetLast(const engine::GameObject* element, engine::GameObject*& last) {
        last = Checked(element).childCount() > 0 ? element->GetChild(element->childCount() - 1) : nullptr;
        return last != nullptr;
    }
    // The last child carrying a T, searching from the end.
    template <class T> static bool GetLast(const engine::GameObject* element, T*& last) {
        last = nullptr;
        for (int i = Checked(element).childCount() - 1; i >= 0 && !last; --i)
            last = element->GetChild(i)->GetComponent<T>();
        return last != nullptr;
    }
    // Like GetLast, and moves that child out of the element (to the roots of its scene).
    static bool RemoveLast(engine::GameObject* element, engine::GameObject*& last) {
        if (!GetLast(element, last)) return false;
        last->SetParent(nullptr);
        return true;
    }
    template <class T> static bool RemoveLast(engine::GameObject* element, T*& last) {
        if (!GetLast(element, last)) return false;
        last->gameObject()->SetParent(nullptr);
        return true;
    }
    static bool HaveChildrens(const engine::GameObject* element) { return Checked(element).childCount() > 0; }

private:
    static const engine::GameObject& Checked(const engine::GameObject* element) {
        if (!element) throw std::invalid_argument("element");
        return *element;
    }
};

} // namespace Framework::Utility
