/*
 * A request by kind walks the table to the first matching entry, passes to the overload that
 * checks the clip, and ends in PlaySoundInternal, which makes a source, starts it and schedules
 * its removal. The static calls reach the manager through one shared slot, filled in Awake and
 * emptied in OnDestroy. Outside that span they return null and play nothing.
 */
#include "ui/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pairpath {

namespace {

engine::Ref<AudioManager>& InstanceSlot() {
    static engine::Ref<AudioManager> instance;
    return instance;
}

} // namespace

AudioManager* AudioManager::Instance() {
    return InstanceSlot().Get();
}

void AudioManager::Awake() {
    if (AudioManager* older = Instance(); older != nullptr && older != this) {
        engine::Destroy(older->gameObject());
    }
    InstanceSlot() = this;
    ISoundPlayer::Attach(this);
}

void AudioManager::OnDestroy() {
    ISoundPlayer::Detach(this);
    // A manager replaced by a newer one may get here after the slot has moved on; clearing it
    // unconditionally would leave the newer one unreachable.
    if (Instance() == this) {
        InstanceSlot() = nullptr;
    }
}

engine::AudioSource* AudioManager::PlaySound(AudioType type) {
    AudioManager* manager = Instance();
    if (manager == nullptr || !manager->audioObjects) {
        return nullptr;
    }
    for (const auto& audio : manager->audioObjects->Audios()) {
        if (audio && audio->type == type) {
            return PlaySound(audio.get(), 1);
        }
    }
    return nullptr;
}

engine::AudioSource* AudioManager::PlaySound(const AudioObject* audio, float volume) {
    AudioManager* manager = Instance();
    if (manager == nullptr || audio == nullptr || !audio->Clip) {
        return nullptr;
    }
    return manager->PlaySoundInternal(*audio, volume);
}

engine::AudioSource* AudioManager::PlaySoundInternal(const AudioObject& audio, float volume) {
    auto* source = engine::Instantiate<engine::AudioSource>(audioSourceTemplate, gameObject());
    if (source == nullptr) {
        return nullptr;
    }
    source->SetClip(audio.Clip);
    source->SetVolume(volume);
    source->Play();
    // The callback keeps a Ref, not the raw source, so an object destroyed before its clip ends is
    // noticed and skipped.
    engine::Ref<engine::GameObject> object = source->gameObject();
    Invoke("DestroySource", audio.Clip->length(), [object] {
        if (object) {
            engine::Destroy(object.Get());
        }
    });
    return source;
}

} // namespace pairpath
