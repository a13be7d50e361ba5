/*
 * Chains two events: a change of the shared bool raises the component's own event, from Awake
 * until OnDestroy.
 */
#include "framework/values/ScriptableBoolValueListenChange.h"

#include "engine/log/Debug.h"

namespace Framework::Utility {

void ScriptableBoolValueListenChange::Awake() {
    if (!_value) {
        return engine::Debug::LogError("ScriptableBoolValueListenChange has no value to listen to");
    }
    _value->ValueChanged.Add(this, &ScriptableBoolValueListenChange::ValueChanged);
    // Calls wired up after Awake miss this first raise and hear only later changes.
    _valueChanged.Invoke(_value->Value());
}

void ScriptableBoolValueListenChange::OnDestroy() {
    if (_value) {
        _value->ValueChanged.Remove(this, &ScriptableBoolValueListenChange::ValueChanged);
    }
}

void ScriptableBoolValueListenChange::ValueChanged(IObservableValue<bool>& observable) {
    _valueChanged.Invoke(observable.Value());
}

} // namespace Framework::Utility
