#pragma once
// A piece of behaviour attached to a GameObject, and the keeper of its own life cycle. The moments come in
// the usual order: Awake once when its object is first active, OnEnable each time it becomes active and
// enabled, Start once before its first Update, Update and LateUpdate every frame while active and enabled,
// OnDisable when it or an ancestor is deactivated, OnDestroy when it is destroyed (only if it was ever
// awake). Invariant: it is in the engine's update list exactly while OnEnable has run without a matching
// OnDisable, which needs it awake, enabled, on an object active in the hierarchy and not being destroyed.
// Its routines stop when its object is deactivated or it is destroyed; its invokes and the tasks its
// member functions started (see TaskOwner) stop when it is destroyed.
#include "engine/async/TaskOwner.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class RectTransform;
class Engine;

class Component : public Object, public TaskOwner {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    RectTransform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: the state in which Update runs.
    bool isActiveAndEnabled() const { return _live; }
    bool HasStarted() const { return _started; }
    // Destroy was called on it or its object; it never runs again.
    bool IsPendingDestroy() const { return _pendingDestroy; }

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

    // ---- the life-cycle transitions ----------------------------------------------------------------
    // Driven by the frame loop and the object hierarchy. Only they can make a key: game code moves a
    // component through SetEnabled, SetActive and Destroy.
    class LifecycleKey {
        friend class Engine;
        friend class GameObject;
        LifecycleKey() = default;
    };
    // It joins an object (once, before anything else).
    void AttachTo(GameObject& owner, LifecycleKey);
    // Its object became active in the hierarchy, or it was added to an active one: Awake the first time,
    // then OnEnable if it can run.
    void HierarchyActivated(LifecycleKey);
    // Its object left the hierarchy's active part: its routines stop, and OnDisable if it was running.
    void HierarchyDeactivated(LifecycleKey);
    // Start, once, before its first Update; nothing if it stopped running since it was queued.
    void RunStart(LifecycleKey);
    // Destroy was called: it is torn down at the end of the frame and does not come back to life meanwhile.
    void MarkPendingDestroy(LifecycleKey) { _pendingDestroy = true; }
    // Once, as it is destroyed: routines, invokes and owned tasks stop, OnDisable if it was running,
    // OnDestroy if it was ever awake, then the engine tells the systems that keep per-component state.
    void TearDown(LifecycleKey);
    // Its place in the engine's update list (engine bookkeeping, -1 when it is not listed).
    int LiveSlot() const { return _liveSlot; }
    void SetLiveSlot(int slot, LifecycleKey) { _liveSlot = slot; }

private:
    void Activate();
    void Deactivate();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable ran without a matching OnDisable yet
    bool _pendingDestroy = false;
    int _liveSlot = -1;
};

} // namespace engine
