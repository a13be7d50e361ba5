#pragma once
// Voices on SDL_mixer channels of an open sound device. Every buffer becomes a chunk that points into
// the clip's samples (no copy), made once per buffer and kept, with the buffer, until the backend goes;
// the gain is the channel's volume. Looping sounds, music included, are channels that repeat, so they
// go through the same mixer groups as effects. Needs the SdlAudioDevice open for its whole life.
#include "engine/audio/AudioBackend.h"

#include <map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(int channels);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int Start(std::shared_ptr<const AudioSamples> samples, float gain, bool loop) override;
    void SetGain(int channel, float gain) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    bool HasEnded(int channel) const override;
    void Release(int channel) override;

private:
    struct Chunk {
        std::shared_ptr<const AudioSamples> Samples;
        Mix_Chunk* Handle = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioSamples>& samples);

    std::vector<bool> _taken;
    std::map<const AudioSamples*, Chunk> _chunks;
};

} // namespace engine
