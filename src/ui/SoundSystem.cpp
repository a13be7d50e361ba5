/*
 * Keeps each attenuation in a field, from which the mixer is driven, and in the preferences, from
 * which Awake reads it back. The setters update all three; without a mixer the value is still kept
 * and stored.
 */
#include "ui/SoundSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/ServiceContainer.h"

namespace pairpath {

namespace {

// The factor for an attenuation of 1; 0.5 gives -40 dB.
constexpr float SilentDecibels = -80.0f;

} // namespace

void SoundSystem::Awake() {
    _soundsVolume = engine::Prefs::GetFloat(SOUNDS_VOLUME, 0);
    _musicVolume = engine::Prefs::GetFloat(MUSIC_VOLUME, 0);
    // Registered after both values are read, so whoever fetches the service sees the saved state.
    Framework::Utility::ServiceContainer::Instance().AddService<SoundSystem>(this);
    SetMixerParameters();
}

void SoundSystem::Start() {
    SetMixerParameters();
}

void SoundSystem::OnDestroy() {
    Framework::Utility::ServiceContainer::Instance().RemoveService<SoundSystem>(this);
}

void SoundSystem::SetMixerParameters() {
    if (_mixer) {
        _mixer->SetFloat(MUSIC_VOLUME, _musicVolume * SilentDecibels);
        _mixer->SetFloat(SOUNDS_VOLUME, _soundsVolume * SilentDecibels);
    }
}

void SoundSystem::SetSoundsVolume(float value) {
    _soundsVolume = value;
    if (_mixer) {
        _mixer->SetFloat(SOUNDS_VOLUME, value * SilentDecibels);
    }
    engine::Prefs::SetFloat(SOUNDS_VOLUME, value);
}

void SoundSystem::SetMusicVolume(float value) {
    _musicVolume = value;
    if (_mixer) {
        _mixer->SetFloat(MUSIC_VOLUME, value * SilentDecibels);
    }
    engine::Prefs::SetFloat(MUSIC_VOLUME, value);
}

} // namespace pairpath
