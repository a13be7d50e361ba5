#pragma once
// Where voices sound: the device (SDL_mixer channels) or nowhere (the silent backend, which only keeps
// time). The audio system owns the voices and their settings; a backend only starts, pauses and stops
// sample buffers on numbered channels and says when a non-looping one has run out. A channel belongs to
// its voice from Start until Release, so a finished channel is never reused behind the system's back.
#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the buffer (mix format) at the given gain (0..1); returns its channel, or -1 when every
    // channel is taken.
    virtual int Start(std::shared_ptr<const AudioSamples> samples, float gain, bool loop) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // True once a non-looping buffer played to its end (never for a looping or paused one).
    virtual bool HasEnded(int channel) const = 0;
    // Silences the channel and gives it back.
    virtual void Release(int channel) = 0;
};

} // namespace engine
