/*
 * Turns changes of the enabled flag and of the object's active state into life-cycle callbacks,
 * and hands invokes and routines to the engine. SetEnabled and the hierarchy calls meet in
 * Activate and Deactivate, where _live pairs OnEnable with OnDisable and the engine's list is kept
 * in step. AttachTo must come first, since Activate reads _gameObject unchecked.
 */
#include "engine/core/Component.h"

#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/RectTransform.h"

namespace engine {

RectTransform* Component::transform() const {
    return &_gameObject->transform();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) {
        return;
    }
    _enabled = value;
    if (!_gameObject || !_gameObject->activeInHierarchy()) {
        return;
    }
    if (value) {
        Activate();
    } else {
        Deactivate();
    }
}

// ---- life cycle ------------------------------------------------------------------------------------

void Component::AttachTo(GameObject& owner, LifecycleKey) {
    _gameObject = &owner;
}

void Component::HierarchyActivated(LifecycleKey) {
    Activate();
}

void Component::HierarchyDeactivated(LifecycleKey) {
    // Stopped even when the component is disabled; SetEnabled(false) itself leaves routines alone.
    StopAllCoroutines();
    Deactivate();
}

void Component::Activate() {
    if (!_awoken) {
        // Set before the call, so an Awake that toggles enabled can't run Awake again.
        _awoken = true;
        GuardedCall([this] { Awake(); });
    }
    // Checked after Awake, which may have disabled, deactivated or destroyed the component, or
    // already made it live through a nested call.
    if (!_enabled || _live || !_gameObject->activeInHierarchy() || _pendingDestroy) {
        return;
    }
    // Live before OnEnable, so one that disables the component still gets its OnDisable.
    _live = true;
    Engine::Current().Enlist(*this);
    GuardedCall([this] { OnEnable(); });
}

void Component::Deactivate() {
    if (!_live) {
        return;
    }
    _live = false;
    Engine::Current().Delist(*this);
    GuardedCall([this] { OnDisable(); });
}

void Component::RunStart(LifecycleKey) {
    // Returning here leaves _started unset, so a component disabled before its turn can still
    // start later.
    if (!_live || _started) {
        return;
    }
    _started = true;
    GuardedCall([this] { Start(); });
}

void Component::TearDown(LifecycleKey) {
    // Set first, so no callback below can make it live again through Activate.
    _pendingDestroy = true;
    StopAllCoroutines();
    CancelInvoke();
    DestroyOwnedTasks();
    Deactivate();
    if (_awoken) {
        GuardedCall([this] { OnDestroy(); });
    }
    DestroyOwnedTasks(); // any that OnDestroy started
    Engine::Current().ComponentDestroyed(this);
}

// ---- invokes and routines --------------------------------------------------------------------------

void Component::Invoke(std::string_view name, float seconds, std::function<void()> call) {
    InvokeRepeating(name, seconds, -1, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate,
                                std::function<void()> call) {
    Engine::Invocation invocation;
    invocation.Owner = GetInstanceID();
    invocation.Name = std::string(name);
    // A negative delay counts as 0: at time 12, a delay of 1.5 is due at 13.5 and -3 at 12.
    invocation.Due = Time::time() + (seconds < 0 ? 0 : seconds);
    invocation.Repeat = repeatRate;
    invocation.Call = std::move(call);
    Engine::Current().AddInvoke(std::move(invocation));
}

void Component::CancelInvoke(std::string_view name) {
    std::string key(name);
    Engine::Current().CancelInvokes(GetInstanceID(), &key);
}

void Component::CancelInvoke() {
    // The null name stands for every name.
    Engine::Current().CancelInvokes(GetInstanceID(), nullptr);
}

bool Component::IsInvoking(std::string_view name) const {
    std::string key(name);
    return Engine::Current().HasInvoke(GetInstanceID(), &key);
}

bool Component::IsInvoking() const {
    return Engine::Current().HasInvoke(GetInstanceID(), nullptr);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    Engine::Current().StopRoutines(GetInstanceID());
}

} // namespace engine
