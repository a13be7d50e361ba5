/*
 * Tests scene handles against the engine's two scenes and copies a scene's root pointers into
 * lists the caller supplies.
 */
#include "framework/SceneUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Framework::Utility {

bool SceneUtilities::IsValid(const engine::Scene* scene) {
    // Current is asked for only once Exists has confirmed an engine.
    if (!scene || !engine::Engine::Exists()) {
        return false;
    }
    auto& current = engine::Engine::Current();
    // Only addresses are compared; the scene itself is not read.
    return scene == &current.ActiveScene() || scene == &current.PersistentScene();
}

void SceneUtilities::GetRootObjects(const engine::Scene& sceneHandle,
                                    std::vector<engine::GameObject*>& resultRootList) {
    resultRootList.clear();
    resultRootList.reserve(sceneHandle.roots().size());
    for (const auto& root : sceneHandle.roots()) {
        // The list gets plain pointers, which do not keep a root alive.
        resultRootList.push_back(root.get());
    }
}

void SceneUtilities::GetRootObjects(const engine::Scene& sceneHandle, ObjectListPool::List& resultRootList) {
    resultRootList.clear();
    // A list with enough capacity from earlier use is filled as it is.
    if (resultRootList.capacity() < sceneHandle.roots().size()) {
        resultRootList.reserve(sceneHandle.roots().size());
    }
    for (const auto& root : sceneHandle.roots()) {
        resultRootList.push_back(static_cast<void*>(root.get()));
    }
}

} // namespace Framework::Utility
