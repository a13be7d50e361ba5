#pragma once
// SDL's audio and SDL_mixer, opened in the game's mix format (16-bit stereo, 44.1 kHz; SDL converts to
// whatever the hardware wants). A real device plays; when none opens (no sound card, a sound server
// that refuses, or SDL's "dummy" driver as in tests and CI) the device is opened on the dummy driver
// instead: it plays nothing, but SDL_mixer still decodes WAV and Ogg files into the mix format, so the
// silent backend sees the same clips, lengths and pitches as the real one. Open at most one at a time.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SdlAudioDevice {
public:
    // wantSound false goes straight to the dummy driver. Null only when even that fails.
    static std::unique_ptr<SdlAudioDevice> Open(bool wantSound);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool PlaysSound() const { return _playsSound; }
    const std::string& driver() const { return _driver; }
    // Why no sound device is in use, for the log; empty when one is.
    const std::string& silentReason() const { return _silentReason; }

    // The file's samples in the mix format; nothing and the reason in `error` when it can't be read.
    std::optional<AudioSamples> Decode(const std::filesystem::path& path, std::string& error) const;

private:
    SdlAudioDevice() = default;

    bool _playsSound = false;
    std::string _driver;
    std::string _silentReason;
};

} // namespace engine
