/*
 * Builds and rearranges the object tree and carries changes of the active state through it.
 * Create, SetActive and SetParent change the tree or a flag and then call RefreshActive, which
 * compares the new effective state with the stored one and, on a difference, walks the components
 * and children. One unique_ptr owns each object in the list that Siblings picks, so a move shifts
 * that pointer and raw pointers to the object stay valid.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Assert.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() {
    // Children and components go first, while this object still exists for them.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto& engine = Engine::Current();
    Scene* scene = parent ? parent->_scene : &engine.ActiveScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    // The object is still inactive here, so Attach does not activate the transform; RefreshActive
    // does that once the object sits in its owner's list.
    object->_transform = object->AddComponent<RectTransform>();
    object->_parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(owned));
    } else {
        scene->MutableRoots().push_back(std::move(owned));
    }
    object->RefreshActive(parent ? parent->_activeInHierarchy : true);
    return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->AttachTo(*this, {});
    // Listed before activation, so a component's activation code can already find it through
    // GetComponent.
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        raw->HierarchyActivated({});
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // A root passes true for the missing parent. A pending destroy forces false whatever the flags
    // say, so SetActive(true) cannot bring such an object back.
    bool now = parentActive && _activeSelf && !_pendingDestroy;
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    if (now) {
        ActivateHierarchy();
    } else {
        DeactivateHierarchy();
    }
}

// Components first, then children, each in order. A moment that deactivates this object again ends the
// walk: what it did not reach yet stays as it was.
void GameObject::ActivateHierarchy() {
    // The index and the fresh size() keep the walk valid when an activation appends a component
    // and the vector reallocates.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        _components[i]->HierarchyActivated({});
    }
    for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) {
        GameObject* child = _children[i].get();
        // A child created during the walk has already activated itself through Create, so it is
        // skipped here.
        if (child->_activeSelf && !child->_activeInHierarchy) {
            child->_activeInHierarchy = true;
            child->ActivateHierarchy();
        }
    }
}

void GameObject::DeactivateHierarchy() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->HierarchyDeactivated({});
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        if (child->_activeInHierarchy) {
            // Only the effective flag is cleared. The child keeps _activeSelf, so a later
            // activation restores the same set of active children.
            child->_activeInHierarchy = false;
            child->DeactivateHierarchy();
        }
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return _parent ? _parent->_children : _scene->MutableRoots();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// Looks at direct children only; the first match in sibling order wins.
GameObject* GameObject::Find(std::string_view childName) const {
    for (const auto& child : _children) {
        if (child->_name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == _parent) {
        SetAsLastSibling();
        return;
    }
    for (auto* p = newParent; p; p = p->_parent) {
        PAIRPATH_ASSERT(p != this, "An object cannot become a child of itself or its children");
    }
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object.
    auto owned = std::move(*it);
    from.erase(it);
    _parent = newParent;
    Scene* scene = newParent ? newParent->_scene : _scene;
    // Siblings reads _parent, so it now yields the new owner's list; the removal above had to come
    // before _parent changed.
    Siblings().push_back(std::move(owned));
    SetSceneRecursive(scene);
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = Siblings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == index) {
        return;
    }
    auto owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // The index is the final place, counted after the removal: in A B C D, moving A to 2 leaves B
    // C D and then gives B C A D.
    list.insert(list.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

} // namespace engine
