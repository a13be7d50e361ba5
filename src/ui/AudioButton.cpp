/*
 * Hooks PlaySound to the click of the button on its own object at start and unhooks the same pair
 * on destruction, each time only if the button is there.
 */
#include "ui/AudioButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/AudioManager.h"

namespace pairpath {

void AudioButton::Start() {
    button = GetComponent<engine::Button>();
    if (auto* b = button.Get()) {
        b->onClick.Add(this, &AudioButton::PlaySound);
    }
}

void AudioButton::OnDestroy() {
    if (auto* b = button.Get()) {
        b->onClick.Remove(this, &AudioButton::PlaySound);
    }
}

void AudioButton::PlaySound() {
    AudioManager::PlaySound(AudioType::Button);
}

} // namespace pairpath
