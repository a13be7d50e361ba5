#pragma once
// Lets a scene-wired call (a button, an animation event) set a shared bool.
#include "engine/core/Component.h"
#include "framework/values/ScriptableBoolValue.h"

namespace Framework::Utility {

class ScriptableValueBoolModifyBehaviour : public engine::Component {
public:
    explicit ScriptableValueBoolModifyBehaviour(ScriptableBoolValue* value) : _value(value) {}
    void SetValue(bool v) {
        if (_value) _value->SetValue(v);
    }

private:
    ScriptableBoolValue* _value;
};

} // namespace Framework::Utility
