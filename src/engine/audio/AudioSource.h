#pragma once
// A sound emitter on a scene object: a clip with its volume (0..1), pitch, loop, mute and the mixer
// group it plays into. Play starts the clip as the source's own voice (restarting it when it already
// plays); PlayOneShot adds a voice of any clip that overlaps everything else the source plays, scaled
// by volumeScale. Stop, Pause and UnPause act on every voice of the source. A source plays only while
// active and enabled: playOnAwake starts the clip each time it is enabled, and disabling or destroying
// it stops all its voices. Looping sounds (the music) are looping voices like any other, so mixer
// groups set their volume too.
//
// Volume, mute and the group reach playing voices at once, one-shots included. Pitch and loop are fixed
// when a voice starts: a playing voice is a resampled copy of its clip, so the new values apply from the
// next Play. isPlaying is about the clip started by Play, not the one-shots. Without an audio system
// nothing plays (a warning, once per run).
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    const std::shared_ptr<const AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<const AudioMixerGroup> group);

    bool isPlaying() const;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* SystemToPlay(const char* what) const;
    AudioVoiceMix Mix(float volumeScale) const;
    void RefreshMix();
    std::vector<AudioVoiceId> LiveVoices() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
    std::shared_ptr<const AudioMixerGroup> _group;

    AudioVoiceId _voice = 0;
    struct OneShot {
        AudioVoiceId Voice;
        float VolumeScale;
    };
    mutable std::vector<OneShot> _oneShots; // pruned of ended voices whenever looked at
};

} // namespace engine
