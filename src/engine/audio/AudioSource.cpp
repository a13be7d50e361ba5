/*
 * Turns the component's settings into voices of the current AudioSystem, holding just their ids:
 * one for Play and a list for one-shots. Volume, mute and group changes pass through RefreshMix to
 * those ids, while pitch and loop are read when a voice starts. An id may outlive its voice, since
 * the system ignores ids it no longer finds. The system is looked up on each call and never
 * stored.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
    // The finite test is needed because std::clamp hands NaN back unchanged. Infinity also becomes
    // 1, while -0.5 becomes 0.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    RefreshMix();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isfinite(pitch) ? std::clamp(pitch, AudioClip::MinPitch, AudioClip::MaxPitch) : 1.0f;
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    RefreshMix();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<const AudioMixerGroup> group) {
    _group = std::move(group);
    RefreshMix();
}

AudioVoiceMix AudioSource::Mix(float volumeScale) const {
    return AudioVoiceMix{_volume, volumeScale, _mute, _group};
}

void AudioSource::RefreshMix() {
    auto* system = AudioSystem::Current();
    if (!system) {
        return;
    }
    if (_voice) {
        system->SetMix(_voice, Mix(1));
    }
    // Each one-shot keeps its own scale, so a refresh doesn't flatten it: at volume 0.5, a shot
    // scaled by 0.4 stays at 0.2 before the group's gain.
    for (const auto& shot : _oneShots) {
        system->SetMix(shot.Voice, Mix(shot.VolumeScale));
    }
}

bool AudioSource::isPlaying() const {
    auto* system = AudioSystem::Current();
    return system && _voice && system->IsPlaying(_voice);
}

AudioSystem* AudioSource::SystemToPlay(const char* what) const {
    auto* system = AudioSystem::Current();
    if (!system || !system->IsInitialized()) {
        // Shared by all sources, so the warning appears once however many of them try to play.
        static bool warned = false;
        if (!warned) {
            Debug::LogWarning("Audio is not initialized: sounds play nothing");
        }
        warned = true;
        return nullptr;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string(what) + " on the disabled audio source of \"" + gameObject()->name() +
                          "\" plays nothing");
        return nullptr;
    }
    return system;
}

void AudioSource::Play() {
    auto* system = SystemToPlay("Play");
    if (!system) {
        return;
    }
    // The old voice must stop before its id is overwritten, or a looping one would play on with
    // nothing left to reach it. With no clip set, Play therefore just silences the source.
    system->Stop(_voice);
    _voice = _clip ? system->Play(_clip, Mix(1), _pitch, _loop) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot on \"" + gameObject()->name() + "\" was given no clip");
        return;
    }
    auto* system = SystemToPlay("PlayOneShot");
    if (!system) {
        return;
    }
    LiveVoices(); // prunes ended one-shots
    if (!std::isfinite(volumeScale)) {
        volumeScale = 1;
    }
    if (auto voice = system->Play(clip, Mix(volumeScale), _pitch, false, true)) {
        _oneShots.push_back({voice, volumeScale});
    }
}

// The Play voice is listed without checking that it still runs, as Stop, Pause and Resume do
// nothing for an ended id. The result is a separate list, so callers can end voices while walking
// it.
std::vector<AudioVoiceId> AudioSource::LiveVoices() const {
    std::vector<AudioVoiceId> voices;
    auto* system = AudioSystem::Current();
    if (!system) {
        _oneShots.clear();
        return voices;
    }
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !system->IsActive(shot.Voice); });
    if (_voice) {
        voices.push_back(_voice);
    }
    for (const auto& shot : _oneShots) {
        voices.push_back(shot.Voice);
    }
    return voices;
}

void AudioSource::Stop() {
    auto* system = AudioSystem::Current();
    if (system) {
        for (auto voice : LiveVoices()) {
            system->Stop(voice);
        }
    }
    // Forgotten even when no system exists, so a second Stop finds nothing to do.
    _voice = 0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (auto* system = AudioSystem::Current()) {
        for (auto voice : LiveVoices()) {
            system->Pause(voice);
        }
    }
}

void AudioSource::UnPause() {
    if (auto* system = AudioSystem::Current()) {
        for (auto voice : LiveVoices()) {
            system->Resume(voice);
        }
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
