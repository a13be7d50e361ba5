/*
 * Create returns an active root, so it is switched off before Build, and components added there
 * wait for the final SetActive.
 */
#include "engine/core/Prefab.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* root = GameObject::Create(prefab.Name, parent);
    root->SetActive(false);
    if (prefab.Build) {
        prefab.Build(*root);
    }
    root->SetActive(prefab.StartsActive);
    return root;
}

} // namespace engine
