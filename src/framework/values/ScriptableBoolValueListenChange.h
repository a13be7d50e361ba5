#pragma once
// Passes a shared bool on to scene-wired calls: once with the current value when the component is created,
// then on every change. It listens from creation to destruction, so it keeps following the value while its
// object is inactive.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/values/ScriptableBoolValue.h"

namespace Framework::Utility {

class ScriptableBoolValueListenChange : public engine::Component {
public:
    explicit ScriptableBoolValueListenChange(ScriptableBoolValue* value) : _value(value) {}

    // The scene-wired calls, raised with the value.
    engine::Event<bool>& ValueChangedEvent() { return _valueChanged; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ValueChanged(IObservableValue<bool>& observable);

    engine::Event<bool> _valueChanged;
    ScriptableBoolValue* _value;
};

} // namespace Framework::Utility
