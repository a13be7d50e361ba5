/*
 * Holds the registered toggles and keeps them exclusive by calling back into their setters. A
 * toggle that turns on calls NotifyToggleOn, which switches the others off; each of those asks
 * AnyTogglesOn in turn and stays off because the first toggle already counts as on. The loops that
 * call setters walk the copy made by toggles(), so a listener that changes the registration does
 * not invalidate them.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const auto& t : _toggles) {
        if (Toggle* toggle = t.Get()) {
            live.push_back(toggle);
        }
    }
    return live;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : _toggles) {
        if (t.Get() == &toggle) {
            return;
        }
    }
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Empty references are swept out in the same pass.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : toggles()) {
        if (t == &toggle) {
            continue;
        }
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool oldAllow = allowSwitchOff;
    // Without this the last toggle to go off would switch itself back on in Toggle::Set.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    if (all.empty()) {
        return;
    }
    if (!allowSwitchOff && !AnyTogglesOn()) {
        all.front()->SetIsOn(true);
        return;
    }
    auto on = ActiveToggles();
    // Starts at 1 to keep the earliest registered toggle that is on; the rest go off without
    // callbacks.
    for (std::size_t i = 1; i < on.size(); ++i) {
        on[i]->SetIsOnWithoutNotify(false);
    }
}

} // namespace engine
