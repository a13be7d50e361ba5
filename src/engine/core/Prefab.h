#pragma once
// A template for a tree of objects, as an editor would author it: a function that fills in a fresh,
// still-inactive root. Instantiate builds the whole tree first and then activates it, so every Awake sees
// its siblings and children already in place.
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace engine {

struct Prefab {
    std::string Name;
    std::function<void(GameObject& root)> Build;
    bool StartsActive = true; // false: the copy is made inactive, as a template saved inactive is
};

GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

template <class T> T* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    GameObject* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

} // namespace engine
