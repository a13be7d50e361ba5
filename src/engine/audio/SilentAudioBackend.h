#pragma once
// Voices that sound nowhere but keep the time they would take, on the engine's unscaled clock (the
// frame loop's clock: virtual in tests, real in the game), so a one-shot ends after its length and a
// paused voice keeps its place. It has as many channels as the device would, so a crowded moment drops
// the same sounds with or without a sound card.
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(int channels);

    int Start(std::shared_ptr<const AudioSamples> samples, float gain, bool loop) override;
    void SetGain(int, float) override {}
    void Pause(int channel) override;
    void Resume(int channel) override;
    bool HasEnded(int channel) const override;
    void Release(int channel) override;

private:
    struct Channel {
        bool Taken = false;
        bool Loop = false;
        bool Paused = false;
        double Duration = 0;  // seconds
        double StartedAt = 0; // moved forward by the time spent paused
        double PausedAt = 0;
    };

    std::vector<Channel> _channels;
};

} // namespace engine
