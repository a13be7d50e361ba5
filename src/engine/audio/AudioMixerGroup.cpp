/*
 * Works out a group's loudness from its own level and that of its ancestors.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, const AudioMixerGroup* parent,
                                 float volume, std::string exposedVolume)
    : _mixer(mixer), _name(std::move(name)), _parent(parent), _authoredVolume(volume), _volume(volume),
      _exposedVolume(std::move(exposedVolume)) {}

float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DecibelsToGain(_volume);
    // The recursion stops at the group with no parent, so a cycle would never return.
    return _parent ? gain * _parent->Gain() : gain;
}

} // namespace engine
