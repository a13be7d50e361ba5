#pragma once
// Passes a shared int on to scene-wired calls: once with the current value when the component is created,
// then on every change. It listens from creation to destruction, so it keeps following the value while its
// object is inactive.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/values/ScriptableIntValue.h"

namespace Framework::Utility {

class ScriptableIntValueListenChange : public engine::Component {
public:
    explicit ScriptableIntValueListenChange(ScriptableIntValue* value) : _value(value) {}

    engine::Event<int>& ValueChangedEvent() { return _valueChanged; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ValueChanged(IObservableValue<int>& observable);

    engine::Event<int> _valueChanged;
    ScriptableIntValue* _value;
};

} // namespace Framework::Utility
