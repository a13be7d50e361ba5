#pragma once
// Scene loading and object lookup, as game code reaches them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    static void RegisterScene(const std::string& name, Engine::SceneBuilder builder) {
        Engine::Current().RegisterScene(name, std::move(builder));
    }
    static Task<void> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
    static Scene& GetActiveScene() { return Engine::Current().ActiveScene(); }
};

// The first component of type T on an active object, searching the active scene and then the objects kept
// across loads, each in hierarchy order.
template <class T> T* FindObjectOfType() {
    auto& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& root : scene->roots())
            if (auto* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    auto& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& root : scene->roots())
            root->GetComponentsInChildren<T>(found, false);
    return found;
}

} // namespace engine
