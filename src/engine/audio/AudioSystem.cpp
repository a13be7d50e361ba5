/*
 * Carries each voice from Play, which claims a backend channel and adds an entry to _voices, to
 * End, which frees the channel and moves the record to _ended. Voices that run out are noticed
 * only when Reap polls the channels, so methods that report state or need a free channel call it
 * first. SetMix and RefreshGains recompute gains in between. Initialize must come before loading
 * or playing, and Shutdown undoes it in a fixed order.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

AudioSystem* g_current = nullptr;
AudioVoiceId g_nextVoice = 0; // across systems, so a stale id never names a newer voice

std::optional<std::filesystem::path> ClipPath(std::string_view name) {
    const std::string base = "sounds/" + std::string(name);
    // The bare name comes last: "click" tries click.wav, click.ogg, then click, while "click.ogg"
    // fails as click.ogg.wav and click.ogg.ogg before matching exactly.
    for (const char* suffix : {".wav", ".ogg", ""}) {
        auto path = Resources::FilePath(base + suffix);
        if (path) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace

AudioSystem::AudioSystem() {
    PAIRPATH_ASSERT(!g_current, "Only one AudioSystem may exist at a time");
    g_current = this;
}

AudioSystem::~AudioSystem() {
    Shutdown();
    g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

AudioBackendKind AudioSystem::Initialize(AudioOutput output) {
    // A repeated call keeps the running backend and ignores the requested output.
    if (IsInitialized()) {
        return _backendKind;
    }
    _device = SdlAudioDevice::Open(output == AudioOutput::Device);
    if (_device && _device->PlaysSound()) {
        _backend = std::make_unique<MixerAudioBackend>(ChannelCount);
        _backendKind = AudioBackendKind::Device;
        Debug::Log("Sound device opened (audio driver \"" + _device->driver() + "\")");
    } else {
        // An opened _device is kept even here, because ReadClip decodes through it; clips still
        // have real lengths when nothing is heard.
        _backend = std::make_unique<SilentAudioBackend>(ChannelCount);
        _backendKind = AudioBackendKind::Silent;
        Debug::Log("No sound device (" +
                   (_device ? _device->silentReason() : std::string("no audio driver")) +
                   "): sounds play silently");
    }
    // The callback captures this, so Shutdown has to remove it before the object goes away.
    _pauseListener = Application::AddPauseListener([this](bool paused) { SetApplicationPaused(paused); });
    return _backendKind;
}

void AudioSystem::Shutdown() {
    if (!IsInitialized()) {
        return;
    }
    Application::RemoveListener(_pauseListener);
    _heldByApplication.clear();
    // Runs while the backend still exists, since End releases each channel through it. Taking the
    // last entry each time shifts no others.
    while (!_voices.empty()) {
        End(_voices.size() - 1, AudioVoiceState::Stopped);
    }
    _backend.reset(); // its chunks point into clip samples and need the device: both go before
    _clips.clear();
    _device.reset();
    _backendKind = AudioBackendKind::None;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view name) {
    if (!IsInitialized()) {
        // Not remembered as missing: the same name loads once the system is up.
        if (!_warnedNotInitialized) {
            Debug::LogWarning("Sound \"" + std::string(name) +
                              "\" can't be loaded: audio is not initialized");
        }
        _warnedNotInitialized = true;
        return nullptr;
    }
    // A null entry counts as found, so a missing file is neither searched for nor logged again
    // until Shutdown clears the map.
    if (auto found = _clips.find(name); found != _clips.end()) {
        return found->second;
    }
    auto clip = ReadClip(name);
    _clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::ReadClip(std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    auto path = ClipPath(name);
    if (!path) {
        Debug::LogError("Sound " + quoted + " not found in the assets' sounds folder");
        return nullptr;
    }
    // This text stays in the log line when there is no device to replace it with a reason.
    std::string error = "no decoder";
    auto samples = _device ? _device->Decode(*path, error) : std::nullopt;
    if (!samples) {
        Debug::LogError("Sound " + quoted + " can't be read from " + path->string() + " (" + error + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(name), std::move(*samples));
}

float AudioSystem::GainOf(const AudioVoiceMix& mix) {
    if (mix.Mute) {
        return 0;
    }
    // The upper cap waits until the group has been applied: volume 0.5 with scale 3 is 1.5, which
    // a group at 0.5 brings to 0.75. Capping first would give 0.5. With no group the result is 1.
    float gain = std::clamp(mix.Volume, 0.0f, 1.0f) * std::max(mix.VolumeScale, 0.0f);
    if (mix.Group) {
        gain *= mix.Group->Gain();
    }
    return std::clamp(gain, 0.0f, 1.0f); // NaN-free inputs give a NaN-free gain
}

AudioVoiceId AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceMix& mix, float pitch,
                               bool loop, bool oneShot) {
    if (!clip || !IsInitialized()) {
        return 0;
    }
    Reap(); // frees the channels of voices that ended since the last look
    Voice voice;
    voice.Mix = mix;
    voice.Samples = clip->SamplesAtPitch(pitch);
    auto& info = voice.Info;
    // Numbered before the outcome is known, so empty and dropped sounds also get a place in the
    // history.
    info.Id = ++g_nextVoice;
    info.Clip = clip->name();
    info.Volume = std::clamp(mix.Volume, 0.0f, 1.0f) * std::max(mix.VolumeScale, 0.0f);
    info.Pitch = AudioClip::RoundPitch(pitch);
    info.Loop = loop;
    info.OneShot = oneShot;
    info.Mute = mix.Mute;
    info.Group = mix.Group ? mix.Group->name() : "";
    info.Gain = GainOf(mix);
    info.Frames = AudioClip::FrameCount(*voice.Samples);
    // An empty clip takes no channel. Its id is returned but is never active; FindVoice can still
    // report it as Finished.
    if (info.Frames == 0) {
        info.State = AudioVoiceState::Finished; // nothing to hear
        Remember(info);
        return info.Id;
    }
    voice.Channel = _backend->Start(voice.Samples, info.Gain, loop);
    if (voice.Channel < 0) {
        if (!_warnedBusy) {
            Debug::LogWarning("Every sound channel is busy: \"" + info.Clip +
                              "\" and later sounds are dropped");
        }
        _warnedBusy = true;
        info.State = AudioVoiceState::Dropped;
        Remember(info);
        // The caller gets 0 although the record has an id, so there is no voice to control.
        return 0;
    }
    _voices.push_back(std::move(voice));
    return _voices.back().Info.Id;
}

// The pointer is valid only until _voices changes, so methods that also reap do so before calling
// this. Ids start at 1, which leaves 0 to mean no voice.
AudioSystem::Voice* AudioSystem::Find(AudioVoiceId voice) {
    if (voice == 0) {
        return nullptr;
    }
    auto found =
        std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.Info.Id == voice; });
    return found == _voices.end() ? nullptr : &*found;
}

void AudioSystem::Stop(AudioVoiceId voice) {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (_voices[i].Info.Id == voice) {
            // End erases the entry, so the loop must not go on with its old index.
            return End(i, AudioVoiceState::Stopped);
        }
    }
}

void AudioSystem::Pause(AudioVoiceId voice) {
    // A voice that has already run out is recorded as Finished here instead of being marked
    // Paused.
    Reap();
    if (auto* v = Find(voice); v && v->Info.State == AudioVoiceState::Playing) {
        _backend->Pause(v->Channel);
        v->Info.State = AudioVoiceState::Paused;
    }
}

void AudioSystem::Resume(AudioVoiceId voice) {
    if (auto* v = Find(voice); v && v->Info.State == AudioVoiceState::Paused) {
        _backend->Resume(v->Channel);
        v->Info.State = AudioVoiceState::Playing;
    }
}

void AudioSystem::SetApplicationPaused(bool paused) {
    if (!IsInitialized()) {
        return;
    }
    if (paused) {
        Reap();
        for (const auto& v : _voices) {
            if (v.Info.State == AudioVoiceState::Playing) {
                _heldByApplication.push_back(v.Info.Id);
            }
        }
        // A separate loop, because Pause calls Reap, which can erase from _voices and would break
        // an iteration over it.
        for (auto id : _heldByApplication) {
            Pause(id);
        }
        return;
    }
    // The list is emptied first, so the next pause starts afresh. Ids whose voices were stopped
    // meanwhile are skipped by Resume.
    auto held = std::exchange(_heldByApplication, {});
    for (auto id : held) {
        Resume(id);
    }
}

void AudioSystem::SetMix(AudioVoiceId voice, const AudioVoiceMix& mix) {
    auto* v = Find(voice);
    if (!v) {
        return;
    }
    v->Mix = mix;
    v->Info.Volume = std::clamp(mix.Volume, 0.0f, 1.0f) * std::max(mix.VolumeScale, 0.0f);
    v->Info.Mute = mix.Mute;
    v->Info.Group = mix.Group ? mix.Group->name() : "";
    v->Info.Gain = GainOf(mix);
    _backend->SetGain(v->Channel, v->Info.Gain);
}

bool AudioSystem::IsPlaying(AudioVoiceId voice) {
    Reap();
    auto* v = Find(voice);
    return v && v->Info.State == AudioVoiceState::Playing;
}

bool AudioSystem::IsActive(AudioVoiceId voice) {
    Reap();
    return Find(voice) != nullptr;
}

void AudioSystem::RefreshGains() {
    for (auto& v : _voices) {
        // The stored mix refers to the group itself, so its new volume is picked up without the
        // source taking part.
        v.Info.Gain = GainOf(v.Mix);
        _backend->SetGain(v.Channel, v.Info.Gain);
    }
}

void AudioSystem::Reap() {
    // Goes backwards because End shifts later entries down. If entries 1 and 2 of 0..2 have ended,
    // 2 goes, then 1, and 0 is still checked; forwards, removing 1 would move 2 into a place
    // already passed.
    for (std::size_t i = _voices.size(); i-- > 0;) {
        if (_backend->HasEnded(_voices[i].Channel)) {
            End(i, AudioVoiceState::Finished);
        }
    }
}

void AudioSystem::End(std::size_t index, AudioVoiceState state) {
    // Moved out before the erase so that its Samples last until the channel has been released.
    auto voice = std::move(_voices[index]);
    _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(index));
    _backend->Release(voice.Channel);
    voice.Info.State = state;
    Remember(std::move(voice.Info));
}

void AudioSystem::Remember(AudioVoiceInfo info) {
    _ended.push_back(std::move(info));
    // Drops the record that ended longest ago, which need not have the lowest id.
    if (_ended.size() > HistoryLength) {
        _ended.pop_front();
    }
}

std::vector<AudioVoiceInfo> AudioSystem::Voices() {
    Reap();
    std::vector<AudioVoiceInfo> infos;
    for (const auto& v : _voices) {
        infos.push_back(v.Info);
    }
    return infos;
}

std::vector<AudioVoiceInfo> AudioSystem::History() {
    auto infos = Voices();
    infos.insert(infos.end(), _ended.begin(), _ended.end());
    // _ended is in order of ending, so a short sound 5 may come before a long sound 2; ids restore
    // the order of starting.
    std::sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    return infos;
}

std::optional<AudioVoiceInfo> AudioSystem::FindVoice(AudioVoiceId voice) {
    Reap();
    if (auto* v = Find(voice)) {
        return v->Info;
    }
    // Ended voices are found only while they remain among the kept records; after that the answer
    // is the same as for an id never issued.
    for (const auto& info : _ended) {
        if (info.Id == voice) {
            return info;
        }
    }
    return std::nullopt;
}

} // namespace engine
