#pragma once
// The game's audio: the backend voices sound on, the clips loaded by name, and the record of every
// voice. The app makes one at start-up and calls Initialize; tests make one per test. While it exists
// it is Current(), which sources and mixers use. Initialize opens a sound device through SDL_mixer, or,
// when none opens (SDL's "dummy" driver counts as none), the silent backend, saying so once in the log.
// Both backends keep the same record, so playback is observable anywhere: Voices() and History().
//
// Voices: a voice is one playing of a clip on one of ChannelCount channels. A non-looping voice ends
// (Finished) after its length at its pitch; a voice that finds every channel busy is Dropped (a
// warning, once). A voice's loudness (Gain) is volume × one-shot scale × its mixer group's gain, 0 when
// muted, at most 1; a change to any of these, or to the mixer, reaches playing voices at once. Pitch and
// looping are fixed when a voice starts. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;
class SdlAudioDevice;

enum class AudioOutput {
    Device, // a sound device when one opens, else silent
    Silent, // never the device (a --mute style start-up)
};

enum class AudioBackendKind { None, Device, Silent };

class AudioSystem {
public:
    static constexpr int ChannelCount = 32;
    static constexpr std::size_t HistoryLength = 256; // ended voices kept in History()

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live audio system, null when there is none.
    static AudioSystem* Current();

    AudioBackendKind Initialize(AudioOutput output = AudioOutput::Device);
    // Stops every voice, forgets the clips and closes the device. Also done by the destructor.
    void Shutdown();
    AudioBackendKind backend() const { return _backendKind; }
    bool IsInitialized() const { return _backendKind != AudioBackendKind::None; }

    // A clip from assets/sounds/ by name: "<name>.wav", "<name>.ogg" or the exact file name. Cached for
    // the run; a clip that is missing or unreadable is logged once and stays null. Null before Initialize.
    std::shared_ptr<AudioClip> LoadClip(std::string_view name);

    // Starts a voice of the clip; 0 when nothing starts (no clip, not initialized, no free channel).
    AudioVoiceId Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceMix& mix, float pitch,
                      bool loop, bool oneShot = false);
    void Stop(AudioVoiceId voice);
    void Pause(AudioVoiceId voice);
    void Resume(AudioVoiceId voice);
    void SetMix(AudioVoiceId voice, const AudioVoiceMix& mix);
    bool IsPlaying(AudioVoiceId voice); // sounding, not paused
    bool IsActive(AudioVoiceId voice);  // playing or paused

    // The application went to the background (or came back): every sounding voice holds, and only those
    // resume, so a sound the game paused itself stays paused.
    void SetApplicationPaused(bool paused);

    // Recomputes every voice's gain after a mixer change.
    void RefreshGains();

    // The voices playing or paused, oldest first.
    std::vector<AudioVoiceInfo> Voices();
    // Every voice of the run, oldest first: the active ones and the last HistoryLength that ended.
    std::vector<AudioVoiceInfo> History();
    std::optional<AudioVoiceInfo> FindVoice(AudioVoiceId voice);

    static float GainOf(const AudioVoiceMix& mix);

private:
    struct Voice {
        AudioVoiceInfo Info;
        AudioVoiceMix Mix;
        std::shared_ptr<const AudioSamples> Samples; // keeps the buffer alive while it sounds
        int Channel = -1;
    };

    void Reap();
    void End(std::size_t index, AudioVoiceState state);
    void Remember(AudioVoiceInfo info);
    Voice* Find(AudioVoiceId voice);
    std::shared_ptr<AudioClip> ReadClip(std::string_view name);

    AudioBackendKind _backendKind = AudioBackendKind::None;
    std::unique_ptr<SdlAudioDevice> _device;
    std::unique_ptr<AudioBackend> _backend;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips; // null: missing, logged
    std::vector<Voice> _voices;
    std::deque<AudioVoiceInfo> _ended;
    std::vector<AudioVoiceId> _heldByApplication;
    std::uint64_t _pauseListener = 0;
    bool _warnedBusy = false;
    bool _warnedNotInitialized = false;
};

} // namespace engine
