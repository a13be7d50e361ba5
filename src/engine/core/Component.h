#pragma once
// A piece of behaviour attached to a GameObject. The engine calls its moments in the usual order:
// Awake once when its object is first active, OnEnable each time it becomes active and enabled, Start once
// before its first Update, Update and LateUpdate every frame while active and enabled, OnDisable when it or
// an ancestor is deactivated, OnDestroy when it is destroyed (only if it was ever awake).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class RectTransform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    RectTransform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: the state in which Update runs.
    bool isActiveAndEnabled() const { return _live; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Delayed calls by name on the engine's scaled clock; they die with the component.
    void Invoke(std::string_view name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Frame-stepped routines; all of them stop when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable ran without a matching OnDisable yet
    bool _pendingDestroy = false;
    bool _startQueued = false;
    int _liveIndex = -1; // position in the engine's list of live components
};

} // namespace engine
