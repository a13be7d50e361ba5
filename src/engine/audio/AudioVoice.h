#pragma once
// One sound in flight: what a source asked the audio system to play, and the record the system keeps of
// it. The record is the same on the device and on the silent backend, so tests (and the debug overlay)
// can see which clip plays, how loud, at which pitch, looping or not, and how it ended.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup;

// 0 is never a voice; ids are never reused within a run.
using AudioVoiceId = std::uint64_t;

enum class AudioVoiceState {
    Playing,
    Paused,
    Stopped,  // ended by Stop, by its source going away, or by the audio system shutting down
    Finished, // a non-looping sound that reached its end
    Dropped,  // never sounded: every channel was busy
};

// The loudness settings of a voice that may change while it plays.
struct AudioVoiceMix {
    float Volume = 1;      // the source's volume, 0..1
    float VolumeScale = 1; // a one-shot's own scale on top of the source's volume
    bool Mute = false;
    std::shared_ptr<const AudioMixerGroup> Group; // none: straight to the output
};

struct AudioVoiceInfo {
    AudioVoiceId Id = 0;
    std::string Clip; // the clip's name
    float Volume = 1; // the source's volume times the one-shot scale
    float Pitch = 1;  // the pitch the voice plays at (rounded to 1/100)
    bool Loop = false;
    bool OneShot = false;
    bool Mute = false;
    std::string Group; // the output mixer group's name, empty when none
    float Gain = 1;    // what reaches the output: volume × mixer group gains, 0 when muted, at most 1
    int Frames = 0;    // length of the played buffer, after resampling
    AudioVoiceState State = AudioVoiceState::Playing;
};

} // namespace engine
