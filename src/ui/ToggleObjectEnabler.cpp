/*
 * Subscribes to the toggle beside it and switches both groups on each change, skipping objects
 * that no longer exist.
 */
#include "ui/ToggleObjectEnabler.h"

namespace pairpath {

void ToggleObjectEnabler::Start() {
    toggle = GetComponent<engine::Toggle>();
    if (auto* own = toggle.Get()) {
        own->onValueChanged.Add(this, &ToggleObjectEnabler::Toggle);
        // Applied by hand once, since the subscription reports only later changes.
        Toggle(own->isOn());
    }
}

void ToggleObjectEnabler::OnDestroy() {
    if (auto* own = toggle.Get()) {
        own->onValueChanged.Remove(this, &ToggleObjectEnabler::Toggle);
    }
}

void ToggleObjectEnabler::Toggle(bool isOn) {
    for (auto& object : goDirect) {
        if (auto* o = object.Get()) {
            o->SetActive(isOn);
        }
    }
    // Runs second, so its setting wins for an object in both groups.
    for (auto& object : goInverse) {
        if (auto* o = object.Get()) {
            o->SetActive(!isOn);
        }
    }
}

} // namespace pairpath
