#pragma once
// A decoded sound: 16-bit interleaved stereo samples at 44.1 kHz, the one format the game mixes in, so
// every clip plays on any channel as it is. Clips come from assets/sounds/ through AudioSystem::LoadClip
// (cached by name for the run) or are built from samples.
//
// Pitch works by resampling: SamplesAtPitch gives a copy stretched or squeezed by linear interpolation
// (pitch 2 plays twice as fast, so half as many frames). The pitch is rounded to 1/100 first, a step of
// under 10 cents that nobody hears, and each rounded pitch is made once and kept with the clip. Pitch is
// clamped to MinPitch..MaxPitch. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using AudioSamples = std::vector<std::int16_t>;

class AudioClip {
public:
    static constexpr int MixFrequency = 44100;
    static constexpr int MixChannels = 2;
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 3.0f;

    // interleaved stereo samples; a trailing half frame is dropped.
    AudioClip(std::string name, AudioSamples samples);

    // The clip of that name from the current audio system (see AudioSystem::LoadClip); null when it is
    // missing or no audio system is up.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    const std::string& name() const { return _name; }
    int frequency() const { return MixFrequency; }
    int channels() const { return MixChannels; }
    int samples() const { return FrameCount(*_samples); } // frames, as sample frames are counted
    float length() const { return static_cast<float>(samples()) / MixFrequency; } // seconds at pitch 1

    static float RoundPitch(float pitch);
    // The samples played at that pitch; pitch 1 is the clip itself.
    std::shared_ptr<const AudioSamples> SamplesAtPitch(float pitch) const;
    std::size_t CachedPitchCount() const { return _pitched.size(); }

    static int FrameCount(const AudioSamples& samples) {
        return static_cast<int>(samples.size() / MixChannels);
    }
    // Linear-interpolation resampling by pitch steps of 1/100 (pitchHundredths = 200 for pitch 2).
    static AudioSamples Resample(const AudioSamples& samples, int pitchHundredths);

private:
    std::string _name;
    std::shared_ptr<const AudioSamples> _samples;
    mutable std::map<int, std::shared_ptr<const AudioSamples>> _pitched; // by pitch in hundredths
};

} // namespace engine
