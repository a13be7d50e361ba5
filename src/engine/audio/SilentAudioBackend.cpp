/*
 * Imitates playback by arithmetic on the clock: Start records a buffer's length and start time,
 * HasEnded compares them with the time now, and a channel stays taken until Release clears it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/async/Time.h"

#include <algorithm>

namespace engine {

SilentAudioBackend::SilentAudioBackend(int channels) : _channels(static_cast<std::size_t>(channels)) {}

// The gain is ignored; 22050 frames at 44100 Hz last 0.5 s.
int SilentAudioBackend::Start(std::shared_ptr<const AudioSamples> samples, float, bool loop) {
    auto free = std::find_if(_channels.begin(), _channels.end(), [](const Channel& c) { return !c.Taken; });
    if (free == _channels.end()) {
        return -1;
    }
    *free = Channel{true,
                    loop,
                    false,
                    static_cast<double>(AudioClip::FrameCount(*samples)) / AudioClip::MixFrequency,
                    Time::unscaledTime(),
                    0};
    return static_cast<int>(free - _channels.begin());
}

void SilentAudioBackend::Pause(int channel) {
    auto& c = _channels[static_cast<std::size_t>(channel)];
    // A second pause must not move PausedAt, or time already spent paused would count as played.
    if (c.Paused) {
        return;
    }
    c.Paused = true;
    c.PausedAt = Time::unscaledTime();
}

void SilentAudioBackend::Resume(int channel) {
    auto& c = _channels[static_cast<std::size_t>(channel)];
    if (!c.Paused) {
        return;
    }
    c.Paused = false;
    // Started at 10, paused at 12, resumed at 15: the start becomes 13, so 2 seconds count as
    // played.
    c.StartedAt += Time::unscaledTime() - c.PausedAt;
}

bool SilentAudioBackend::HasEnded(int channel) const {
    const auto& c = _channels[static_cast<std::size_t>(channel)];
    if (c.Loop || c.Paused) {
        return false;
    }
    return Time::unscaledTime() - c.StartedAt >= c.Duration;
}

void SilentAudioBackend::Release(int channel) {
    _channels[static_cast<std::size_t>(channel)] = Channel{};
}

} // namespace engine
