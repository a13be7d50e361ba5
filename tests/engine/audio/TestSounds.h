#pragma once
// Tiny sound files for the audio tests, written into the test's own assets folder: 16-bit PCM WAV with
// a hand-made header, so the tests depend on no packaged sound.
#include "engine/audio/AudioClip.h"
#include "engine/storage/Resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// Writes `frames` frames of a rising ramp (so resampled copies can be checked) as <folder>/<name>.
inline void WriteWav(const std::filesystem::path& path, int frames,
                     int rate = engine::AudioClip::MixFrequency, int channels = 2) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples.push_back(static_cast<std::int16_t>((i * 7) % 30000));
        }
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Frames of a clip that lasts `seconds` in the mix format.
inline int Frames(double seconds) {
    return static_cast<int>(seconds * engine::AudioClip::MixFrequency);
}

} // namespace testing_support
