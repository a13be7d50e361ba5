#pragma once
// Binds a shared bool to a toggle both ways: the player flipping the toggle sets the bool, and the bool
// changing elsewhere moves the toggle. Neither side echoes back: while one side is being written, the
// binding's listener on that side is taken off, so a change never returns to where it came from. After
// each exchange the binding's listener is the last one in that side's list.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/values/ScriptableBoolValue.h"

namespace Framework::Utility {

class ScriptableBoolToggle : public engine::Component {
public:
    ScriptableBoolToggle() = default;
    ScriptableBoolToggle(ScriptableBoolValue* scriptableBool, engine::Toggle* toggle)
        : _scriptableBool(scriptableBool), _toggle(toggle) {}

    // On first activation: the toggle takes the bool's value, then both sides are followed.
    void Awake() override;
    void OnDestroy() override;

private:
    void Toggled(bool value);
    void ValChanged(IObservableValue<bool>& observable);

    ScriptableBoolValue* _scriptableBool = nullptr; // a data asset: lives for the run
    engine::Ref<engine::Toggle> _toggle;
    bool _bound = false;
};

} // namespace Framework::Utility
