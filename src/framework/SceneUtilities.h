#pragma once
// Bridges to the engine's scene lookups that fill a caller's list, and the test the scene iterators use
// for a scene handle: valid while it is one of the engine's loaded scenes (the active one or the one
// holding the objects kept across loads).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ObjectListPool.h"

#include <vector>

namespace Framework::Utility {

class SceneUtilities {
public:
    SceneUtilities() = delete;

    static bool IsValid(const engine::Scene* scene);
    // Replaces the list's contents with the scene's root objects in scene order.
    static void GetRootObjects(const engine::Scene& sceneHandle,
                               std::vector<engine::GameObject*>& resultRootList);
    static void GetRootObjects(const engine::Scene& sceneHandle, ObjectListPool::List& resultRootList);
};

} // namespace Framework::Utility
