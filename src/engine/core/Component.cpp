#include "engine/core/Component.h"

#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
    auto& engine = Engine::Current();
    if (value) {
        engine.ActivateComponent(this);
    } else {
        engine.DeactivateComponent(this);
    }
}

void Component::Invoke(std::string_view name, float seconds, std::function<void()> call) {
    InvokeRepeating(name, seconds, -1, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate,
                                std::function<void()> call) {
    Engine::Invocation invocation;
    invocation.Owner = GetInstanceID();
    invocation.Name = std::string(name);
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
