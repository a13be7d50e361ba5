#pragma once
// Compares a shared int with a given one and raises exactly one scene-wired event: equal, smaller (the
// shared value is the smaller one) or bigger.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/values/ScriptableIntValue.h"

namespace Framework::Utility {

class ScriptableValueIntTestBehaviour : public engine::Component {
public:
    explicit ScriptableValueIntTestBehaviour(ScriptableIntValue* value) : _value(value) {}

    engine::Event<>& EqualsEvent() { return _equalsEvent; }
    engine::Event<>& SmallerEvent() { return _smallerEvent; }
    engine::Event<>& BiggerEvent() { return _biggerEvent; }

    void Test(int v) {
        const int stored = _value ? _value->Value() : 0;
        if (stored == v)
            _equalsEvent.Invoke();
        else if (stored < v)
            _smallerEvent.Invoke();
        else
            _biggerEvent.Invoke();
    }

private:
    ScriptableIntValue* _value;
    engine::Event<> _equalsEvent;
    engine::Event<> _smallerEvent;
    engine::Event<> _biggerEvent;
};

} // namespace Framework::Utility
