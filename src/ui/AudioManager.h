#pragma once
// Plays the game's short sounds by kind from the sound table, each on a source of its own made from the
// source template under the manager, so effects overlap freely; a source lives as long as its clip. The
// manager created last wins: it destroys the object of the one before and takes its place as Instance
// and as level play's sound player.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "play/ISoundPlayer.h"
#include "ui/AudioObjects.h"

#include <memory>

namespace engine {
class AudioSource;
}

namespace pairpath {

class AudioManager : public engine::Component, public ISoundPlayer {
public:
    static AudioManager* Instance();

    engine::Prefab audioSourceTemplate; // an AudioSource at its root
    std::shared_ptr<AudioObjects> audioObjects;

    // The first entry of the type, at volume 1; null when the table has none or no manager exists.
    static engine::AudioSource* PlaySound(AudioType type);
    // Null when the entry or its clip is missing, or no manager exists.
    static engine::AudioSource* PlaySound(const AudioObject* audio, float volume);
    engine::AudioSource* PlaySoundInternal(const AudioObject& audio, float volume);

    void PlaySoundOfType(AudioType type) override { PlaySound(type); }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace pairpath
