/*
 * Forwards changes of a shared int to the component's own event, subscribing in Awake and
 * unsubscribing in OnDestroy.
 */
#include "framework/values/ScriptableIntValueListenChange.h"

#include "engine/log/Debug.h"

namespace Framework::Utility {

void ScriptableIntValueListenChange::Awake() {
    if (!_value) {
        return engine::Debug::LogError("ScriptableIntValueListenChange has no value to listen to");
    }
    _value->ValueChanged.Add(this, &ScriptableIntValueListenChange::ValueChanged);
    _valueChanged.Invoke(_value->Value());
}

void ScriptableIntValueListenChange::OnDestroy() {
    // With a null _value, Awake returned before subscribing, so there is nothing to take off.
    if (_value) {
        _value->ValueChanged.Remove(this, &ScriptableIntValueListenChange::ValueChanged);
    }
}

void ScriptableIntValueListenChange::ValueChanged(IObservableValue<int>& observable) {
    _valueChanged.Invoke(observable.Value());
}

} // namespace Framework::Utility
