#pragma once
// A node of a scene: a name, an active flag, a transform (its first component), other components and
// children in sibling order. A root object is owned by its scene, any other by its parent. An object is
// active in the hierarchy when it and all its ancestors are active; only then do its components run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class RectTransform;
class Scene;

class GameObject final : public Object {
public:
    // Creates an active object under parent, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    RectTransform& transform() const { return *_transform; }
    GameObject* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)).get(); }
    GameObject* Find(std::string_view childName) const;

    // Moves the object under a new parent (or to the roots of its scene when null), as the last child.
    void SetParent(GameObject* newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : _children)
            child->GetComponentsInChildren<T>(found, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    bool IsBeingDestroyed() const { return _pendingDestroy; }

private:
    friend class Engine;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject*);

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void RefreshActive(bool parentActive);
    // Runs the moments of a change of activeInHierarchy (already set) over this object and its children.
    void ActivateHierarchy();
    void DeactivateHierarchy();
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    bool _tornDown = false; // OnDisable/OnDestroy have run; the owner frees it next
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    RectTransform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

// Destruction at the end of the frame, the one fixed point where objects go away.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destruction at once (editor tools and tests).
void DestroyImmediate(GameObject* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

} // namespace engine
