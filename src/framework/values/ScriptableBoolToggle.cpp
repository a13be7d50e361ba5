/*
 * Ties a toggle and a shared bool together through two handlers, one per direction. Awake binds
 * both sides or neither and records the result in _bound, which OnDestroy checks before
 * unsubscribing.
 */
#include "framework/values/ScriptableBoolToggle.h"

#include "engine/log/Debug.h"

namespace Framework::Utility {

void ScriptableBoolToggle::Awake() {
    auto* toggle = _toggle.Get();
    if (_scriptableBool == nullptr || toggle == nullptr) {
        return engine::Debug::LogError("ScriptableBoolToggle needs a bool value and a toggle to bind");
    }
    // Set before subscribing, so this first alignment does not reach Toggled and write the bool.
    toggle->SetIsOn(_scriptableBool->Value());
    toggle->onValueChanged.Add(this, &ScriptableBoolToggle::Toggled);
    _scriptableBool->ValueChanged.Add(this, &ScriptableBoolToggle::ValChanged);
    _bound = true;
}

void ScriptableBoolToggle::OnDestroy() {
    // After a failed Awake the bool may be null, and the last line of this method uses it
    // unchecked.
    if (!_bound) {
        return;
    }
    if (auto* toggle = _toggle.Get()) {
        toggle->onValueChanged.Remove(this, &ScriptableBoolToggle::Toggled);
    }
    _scriptableBool->ValueChanged.Remove(this, &ScriptableBoolToggle::ValChanged);
}

void ScriptableBoolToggle::Toggled(bool value) {
    // The bool's other listeners hear of the change; this binding does not hear its own write.
    _scriptableBool->ValueChanged.Remove(this, &ScriptableBoolToggle::ValChanged);
    // Listeners are called inside SetValue, so ValChanged must stay off the list until it returns.
    _scriptableBool->SetValue(value);
    _scriptableBool->ValueChanged.Add(this, &ScriptableBoolToggle::ValChanged);
}

void ScriptableBoolToggle::ValChanged(IObservableValue<bool>& observable) {
    auto* toggle = _toggle.Get();
    if (toggle == nullptr) {
        return;
    }
    // Moving the toggle must not write the bool back.
    toggle->onValueChanged.Remove(this, &ScriptableBoolToggle::Toggled);
    // The same order applies here: Toggled is put back only once the toggle has moved.
    toggle->SetIsOn(observable.Value());
    toggle->onValueChanged.Add(this, &ScriptableBoolToggle::Toggled);
}

} // namespace Framework::Utility
