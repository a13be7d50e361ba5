#pragma once
// Compares a shared bool with a given one and raises exactly one scene-wired event: equal or not equal.
// With _testWhenCreated it runs that test once with _valueWhenCreated when the component is created.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/values/ScriptableBoolValue.h"

namespace Framework::Utility {

class ScriptableValueBoolTestBehaviour : public engine::Component {
public:
    ScriptableValueBoolTestBehaviour(ScriptableBoolValue* value, bool testWhenCreated = false,
                                     bool valueWhenCreated = false)
        : _value(value), _testWhenCreated(testWhenCreated), _valueWhenCreated(valueWhenCreated) {}

    engine::Event<>& EqualsEvent() { return _equalsEvent; }
    engine::Event<>& NotEqualsEvent() { return _notEqualsEvent; }

    void Test(bool v) {
        if (_value && _value->Value() == v)
            _equalsEvent.Invoke();
        else
            _notEqualsEvent.Invoke();
    }

    void Awake() override {
        if (_testWhenCreated) Test(_valueWhenCreated);
    }

private:
    ScriptableBoolValue* _value;
    engine::Event<> _equalsEvent;
    engine::Event<> _notEqualsEvent;
    bool _testWhenCreated;
    bool _valueWhenCreated;
};

} // namespace Framework::Utility
