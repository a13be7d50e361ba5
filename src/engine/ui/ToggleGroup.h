#pragma once
// Makes its toggles exclusive: at most one is on, and unless allowSwitchOff is set, exactly one (the first
// registered is switched on when none is). Toggles join with Toggle::SetGroup.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches the first toggle on when none is and switching off is not allowed; leaves one on at most.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    std::vector<Toggle*> toggles() const;

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
