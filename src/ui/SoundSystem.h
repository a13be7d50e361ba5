#pragma once
// Owns the two mixer channels, sound effects and music, and their saved on/off state. Each channel is
// kept as an attenuation: 0 plays at full loudness (0 dB), 1 mutes (-80 dB), and the mixer parameter is
// always the attenuation times -80 dB. The attenuations are stored under "SoundsVolume" and "MusicVolume";
// a fresh install plays both at full loudness. Registered in the service container while it lives.
#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace engine {
class AudioMixer;
}

namespace pairpath {

class SoundSystem : public engine::Component {
public:
    static constexpr std::string_view SOUNDS_VOLUME = "SoundsVolume";
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";

    explicit SoundSystem(std::shared_ptr<engine::AudioMixer> mixer = nullptr) : _mixer(std::move(mixer)) {}

    float SoundsVolume() const { return _soundsVolume; }
    void SetSoundsVolume(float value);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMixerParameters();

    std::shared_ptr<engine::AudioMixer> _mixer;
    float _soundsVolume = 1;
    float _musicVolume = 1;
};

} // namespace pairpath
