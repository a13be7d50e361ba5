/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks, submits and the public
 * setters all end in Set, which stores the value, lets an active group overrule it or turn the
 * others off, then updates the graphic and calls the listeners. Enabling registers the toggle with
 * its group and disabling removes it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        g->RegisterToggle(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) {
        g->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) {
        g->UnregisterToggle(*this);
    }
}

ToggleGroup* Toggle::group() const {
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group = group;
    if (!group || !isActiveAndEnabled()) {
        return;
    }
    group->RegisterToggle(*this);
    // Joining while already on turns the group's other toggles off, with their callbacks.
    if (_isOn) {
        group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    bool before = _isOn;
    // Stored before the group is asked, because AnyTogglesOn reads it: switching off the last
    // toggle finds none on, so the value returns to true, equals before, and no listener is
    // called.
    _isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    ShowGraphic();
    if (_isOn != before && sendCallback) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    FlashPressed();
    InternalToggle();
}

} // namespace engine
