/*
 * Holds a clip's samples and makes pitched copies on demand. A requested pitch is turned into
 * whole hundredths, which serve both as the cache key and as the resampling step, so equal keys
 * share one buffer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int PitchHundredths(float pitch) {
    // Handled before the clamp, which would let NaN through to lround.
    if (!std::isfinite(pitch)) {
        pitch = 1;
    }
    pitch = std::clamp(pitch, AudioClip::MinPitch, AudioClip::MaxPitch);
    return static_cast<int>(std::lround(pitch * 100));
}

} // namespace

AudioClip::AudioClip(std::string name, AudioSamples samples) : _name(std::move(name)) {
    // Seven samples become six, so later code can count on whole stereo frames.
    samples.resize(samples.size() - samples.size() % MixChannels);
    _samples = std::make_shared<const AudioSamples>(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto* system = AudioSystem::Current();
    return system ? system->LoadClip(name) : nullptr;
}

float AudioClip::RoundPitch(float pitch) {
    return static_cast<float>(PitchHundredths(pitch)) / 100.0f;
}

std::shared_ptr<const AudioSamples> AudioClip::SamplesAtPitch(float pitch) const {
    int key = PitchHundredths(pitch);
    if (key == 100) {
        return _samples;
    }
    // A miss inserts a null entry, which is filled through the reference.
    auto& cached = _pitched[key];
    if (!cached) {
        cached = std::make_shared<const AudioSamples>(Resample(*_samples, key));
    }
    return cached;
}

AudioSamples AudioClip::Resample(const AudioSamples& samples, int pitchHundredths) {
    const auto frames = static_cast<std::int64_t>(FrameCount(samples));
    const std::int64_t step = std::max(pitchHundredths, 1);
    // Output frame i reads the source at i × pitch; every position before the last frame counts, so
    // the output has ceil(frames / pitch) frames. Positions are kept in exact hundredths of a frame.
    const std::int64_t outFrames = (frames * 100 + step - 1) / step;
    // Five frames at pitch 2 give (500 + 199) / 200 = 3 output frames, read from 0, 2 and 4. An
    // empty clip gives none, so the loop never indexes it.
    AudioSamples out(static_cast<std::size_t>(outFrames * MixChannels));
    for (std::int64_t i = 0; i < outFrames; ++i) {
        // At pitch 1.5, output frame 1 sits at 150: halfway between source frames 1 and 2.
        const std::int64_t position = i * step;
        const std::int64_t index = position / 100;
        // The last source frame has no successor and blends with itself.
        const std::int64_t next = std::min(index + 1, frames - 1);
        const float fraction = static_cast<float>(position % 100) / 100.0f;
        for (int c = 0; c < MixChannels; ++c) {
            const float a = samples[static_cast<std::size_t>(index * MixChannels + c)];
            const float b = samples[static_cast<std::size_t>(next * MixChannels + c)];
            out[static_cast<std::size_t>(i * MixChannels + c)] =
                static_cast<std::int16_t>(std::lround(a + (b - a) * fraction));
        }
    }
    return out;
}

} // namespace engine
