#pragma once
// Lets a scene-wired call add to a shared int (a negative amount subtracts).
#include "engine/core/Component.h"
#include "framework/values/ScriptableIntValue.h"

namespace Framework::Utility {

class ScriptableValueIntModifyBehaviour : public engine::Component {
public:
    explicit ScriptableValueIntModifyBehaviour(ScriptableIntValue* value) : _value(value) {}
    void AddValue(int v) {
        if (_value) _value->SetValue(_value->Value() + v);
    }

private:
    ScriptableIntValue* _value;
};

} // namespace Framework::Utility
