/*
 * Turns three button clicks into state changes and redraws the strike-through lines from the
 * stored values, never from a flag of its own. Start fetches the sound system, loads the timer
 * value and hooks up the clicks; from then on each swap changes the value first and redraws
 * afterwards. A missing button, sound system or timer value makes the steps that need it do
 * nothing.
 */
#include "ui/SettingsPopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/saving/ServiceContainer.h"
#include "play/CurrencySaving.h"
#include "ui/SoundSystem.h"

#include <cmath>
#include <limits>

namespace pairpath {

using Framework::Utility::ServiceContainer;

namespace {

// The engine's approximate equality with 0: 0 itself or within a few of the smallest float steps.
bool IsZero(float value) {
    // The bound is about 1.1e-44, so even 0.001 counts as non-zero.
    return std::abs(value) < 8 * std::numeric_limits<float>::denorm_min();
}

void ShowLine(engine::Button* button, bool shown) {
    if (button == nullptr) {
        return;
    }
    if (auto* line = SettingsPopupBehaviour::GetStrikeThrough(*button)) {
        line->SetActive(shown);
    }
}

} // namespace

// The line is found by position alone: a child added after it would be shown and hidden in its
// place. A button without children gives null, which ShowLine skips.
engine::GameObject* SettingsPopupBehaviour::GetStrikeThrough(engine::Button& button) {
    const auto& children = button.gameObject()->children();
    return children.empty() ? nullptr : children.back().get();
}

void SettingsPopupBehaviour::Start() {
    ServiceContainer::Instance().FillService(_soundSystem);
    // Loading comes before SetTimer so that the line shows the loaded value.
    LoadTimer();
    SetTimer();
    if (auto* b = btnSounds.Get()) {
        b->onClick.Add(this, &SettingsPopupBehaviour::SwapSounds);
    }
    if (auto* b = btnMusic.Get()) {
        b->onClick.Add(this, &SettingsPopupBehaviour::SwapMusic);
    }
    if (auto* b = btnTimer.Get()) {
        b->onClick.Add(this, &SettingsPopupBehaviour::SwapTimer);
    }
    ShowSoundLines();
}

void SettingsPopupBehaviour::ShowSoundLines() {
    if (_soundSystem == nullptr) {
        return;
    }
    ShowLine(btnSounds.Get(), !IsZero(_soundSystem->SoundsVolume()));
    ShowLine(btnMusic.Get(), !IsZero(_soundSystem->MusicVolume()));
}

void SettingsPopupBehaviour::SwapSounds() {
    if (_soundSystem != nullptr) {
        // The volumes are attenuations, so 1 mutes and 0 is full loudness. A value in between,
        // such as 0.4, goes to 0 on the first click.
        _soundSystem->SetSoundsVolume(IsZero(_soundSystem->SoundsVolume()) ? 1.0f : 0.0f);
        ShowSoundLines();
    }
}

void SettingsPopupBehaviour::SwapMusic() {
    if (_soundSystem != nullptr) {
        _soundSystem->SetMusicVolume(IsZero(_soundSystem->MusicVolume()) ? 1.0f : 0.0f);
        ShowSoundLines();
    }
}

void SettingsPopupBehaviour::SwapTimer() {
    if (scriptableTime == nullptr) {
        return;
    }
    scriptableTime->SetValue(!scriptableTime->Value());
    SetTimer();
    // Saved last, so the flipped value is the one stored.
    SaveTimer();
}

void SettingsPopupBehaviour::SetTimer() {
    if (scriptableTime != nullptr) {
        ShowLine(btnTimer.Get(), !scriptableTime->Value());
    }
}

void SettingsPopupBehaviour::LoadTimer() {
    CurrencySaving::Load("The timer setting");
}

void SettingsPopupBehaviour::SaveTimer() {
    CurrencySaving::Save("The timer setting");
}

} // namespace pairpath
