#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AlsaQuiet.h"
#include "engine/log/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

namespace engine {
namespace {

// A device's buffer in frames: short enough for effects to feel immediate. The silent driver's thread
// wakes once a buffer all the time the game runs, and closing it waits for one buffer: 1024 frames
// (23 ms) keep an idle game's wake-ups few and closing quick.
constexpr int DeviceBufferFrames = 1024;
constexpr int DummyBufferFrames = 1024;

bool OpenMixer(int bufferFrames, std::string& error) {
    // No allowed changes: SDL converts for the hardware, and every clip decodes to one known format.
    if (Mix_OpenAudioDevice(AudioClip::MixFrequency, AUDIO_S16SYS, AudioClip::MixChannels, bufferFrames,
                            nullptr, 0) == 0) {
        return true;
    }
    error = Mix_GetError();
    return false;
}

bool InitDummyDriver(std::string& error) {
    // The override beats SDL_AUDIODRIVER for this one start; the hint is cleared again at once.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ok) {
        error = SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

std::string CurrentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool wantSound) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    std::string error;
    // Without a sound card ALSA would print its failed lookup to stderr; the log says it once instead.
    AlsaQuiet::Install();
    if (!wantSound) {
        device->_silentReason = "sound is turned off";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device->_silentReason = SDL_GetError();
    } else if (CurrentDriver() == "dummy") {
        device->_silentReason = "the \"dummy\" audio driver";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (OpenMixer(DeviceBufferFrames, error)) {
        device->_playsSound = true;
    } else {
        device->_silentReason = error;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!device->_playsSound) {
        if (!InitDummyDriver(error)) {
            Debug::LogError("The silent audio driver did not start (" + error + "): sounds can't be read");
            return nullptr;
        }
        if (!OpenMixer(DummyBufferFrames, error)) {
            Debug::LogError("The silent audio driver did not open (" + error + "): sounds can't be read");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    device->_driver = CurrentDriver();
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Debug::LogWarning(std::string("Ogg Vorbis sounds can't be read: ") + Mix_GetError());
    }
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<AudioSamples> SdlAudioDevice::Decode(const std::filesystem::path& path,
                                                   std::string& error) const {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    AudioSamples samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

} // namespace engine
