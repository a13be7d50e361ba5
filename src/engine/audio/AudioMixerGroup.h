#pragma once
// One channel strip of an AudioMixer: a name, a volume in decibels and the group it feeds (none for the
// mixer's first group, "Master"). A group's volume is its authored value until an exposed parameter
// sets it. Its gain is the product of its own and every ancestor's linear gain; the mixer keeps the
// tree acyclic (a parent is always declared before its children). Groups live as long as their mixer;
// the shared handles the mixer gives out keep it alive.
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, const AudioMixerGroup* parent, float volume,
                    std::string exposedVolume);

    const std::string& name() const { return _name; }
    AudioMixer* audioMixer() const { return _mixer; }
    const AudioMixerGroup* parent() const { return _parent; }
    // The name of the exposed parameter that drives this group's volume, empty when none.
    const std::string& exposedVolume() const { return _exposedVolume; }

    float authoredVolume() const { return _authoredVolume; }
    float volume() const { return _volume; } // decibels
    // Linear gain through this group and its ancestors (may exceed 1 when a group is above 0 dB).
    float Gain() const;

private:
    friend class AudioMixer;

    AudioMixer* _mixer;
    std::string _name;
    const AudioMixerGroup* _parent;
    float _authoredVolume;
    float _volume;
    std::string _exposedVolume;
};

} // namespace engine
