#pragma once
// The game's mixer: a tree of groups that sources play into, and exposed parameters in decibels that
// set a group's volume while the game runs (the settings screen turns sounds and music off this way).
// Authored as a data asset, assets/data/<name>.json:
//
//   { "Groups": [ { "Name": "Master" },
//                 { "Name": "Music", "Parent": "Master", "Volume": 0, "ExposedVolume": "MusicVolume" } ] }
//
// The first group is the master and has no parent; any other group feeds the group named as "Parent"
// (declared before it; the master when the field is left out). "Volume" is the authored level in dB
// (default 0), "ExposedVolume" the name of the parameter that overrides it.
//
// Decibels: -80 dB and below is silence, 0 dB is the recorded level, linear gain = 10^(dB / 20) in
// between (-6 dB is about half the amplitude). Parameter values are kept within -80..+20 dB. Above
// 0 dB a group boosts what passes through it, but a voice's final gain is capped at 1: the output never
// plays louder than the recording (the device can't without clipping), so +6 dB on an otherwise
// untouched path sounds like 0 dB, while +6 dB on a group under a -6 dB one gives exactly 0 dB.
// A change applies at once to everything playing.
//
// Bad data (malformed JSON, no groups, a duplicate or unknown name, a cycle) is logged and gives a mixer
// with only a "Master" group, so sound still plays. Main thread only.
#include "engine/audio/AudioMixerGroup.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float SilentDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    struct GroupData {
        std::string Name;
        std::string Parent;
        float Volume = 0;
        std::string ExposedVolume;
    };

    // The data asset of that name, read once and kept for the run.
    static std::shared_ptr<AudioMixer> Load(std::string_view name);
    // A mixer from JSON text; `name` only labels log lines.
    static std::shared_ptr<AudioMixer> FromJson(std::string_view name, std::string_view text);
    // Throws std::invalid_argument with the reason when the groups don't form a valid tree.
    static std::shared_ptr<AudioMixer> FromGroups(std::string name, const std::vector<GroupData>& groups);

    static float DecibelsToGain(float decibels);

    const std::string& name() const { return _name; }
    std::shared_ptr<const AudioMixerGroup> master() const;
    // The group of that name, null when there is none; the handle keeps the mixer alive.
    std::shared_ptr<const AudioMixerGroup> FindGroup(std::string_view groupName) const;
    std::vector<std::string> ExposedParameters() const;

    // False (and a warning, once per name) when no group exposes the name; false and an error for a
    // value that is not a number. Values are clamped to -80..+20 dB.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Returns the group to its authored volume.
    bool ClearFloat(std::string_view parameter);

private:
    struct Token {}; // mixers are made only by the factories above, always owned by a shared pointer

public:
    AudioMixer(Token, std::string name);

private:
    int ExposedIndex(std::string_view parameter) const;
    void ApplyVolume(AudioMixerGroup& group, float decibels);

    std::string _name;
    std::deque<AudioMixerGroup> _groups; // a deque keeps addresses stable for parents and handles
    mutable std::set<std::string, std::less<>> _warned;
};

} // namespace engine
