/*
 * Carries out voice requests on numbered SDL_mixer channels. Start takes the first channel not
 * marked in _taken, gets the buffer's cached chunk and plays it. The mark, not SDL_mixer's own
 * state, reserves a channel, so an ended sound keeps its channel until Release is called.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/log/Debug.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The clamp matters below zero too: Mix_Volume takes a negative volume as a query and changes
// nothing. A gain of 0.5 gives 64 of 128.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioBackend::MixerAudioBackend(int channels) {
    int allocated = Mix_AllocateChannels(channels);
    _taken.assign(static_cast<std::size_t>(std::max(allocated, 0)), false);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels must stop reading before their chunks and samples go.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : _chunks) {
        Mix_FreeChunk(chunk.Handle); // frees the header, not the samples
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioSamples>& samples) {
    auto found = _chunks.find(samples.get());
    if (found != _chunks.end()) {
        return found->second.Handle;
    }
    // SDL_mixer only reads the buffer; its type just isn't const.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples->data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples->size() * sizeof(std::int16_t)));
    if (!chunk) {
        return nullptr;
    }
    // Holding the samples keeps their address, the map key, from being reused by another buffer.
    _chunks.emplace(samples.get(), Chunk{samples, chunk});
    return chunk;
}

int MixerAudioBackend::Start(std::shared_ptr<const AudioSamples> samples, float gain, bool loop) {
    auto free = std::find(_taken.begin(), _taken.end(), false);
    if (free == _taken.end()) {
        return -1;
    }
    int channel = static_cast<int>(free - _taken.begin());
    Mix_Chunk* chunk = ChunkFor(samples);
    if (!chunk) {
        Debug::LogError(std::string("A sound could not be prepared for playing: ") + Mix_GetError());
        return -1;
    }
    // Set before playing, as the channel still has the last voice's volume.
    Mix_Volume(channel, MixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError(std::string("A sound could not start: ") + Mix_GetError());
        return -1;
    }
    *free = true;
    return channel;
}

void MixerAudioBackend::SetGain(int channel, float gain) {
    Mix_Volume(channel, MixVolume(gain));
}
void MixerAudioBackend::Pause(int channel) {
    Mix_Pause(channel);
}
void MixerAudioBackend::Resume(int channel) {
    Mix_Resume(channel);
}

// A paused channel still counts as playing, so pausing doesn't end a voice.
bool MixerAudioBackend::HasEnded(int channel) const {
    return Mix_Playing(channel) == 0;
}

void MixerAudioBackend::Release(int channel) {
    Mix_HaltChannel(channel);
    _taken[static_cast<std::size_t>(channel)] = false;
}

} // namespace engine
