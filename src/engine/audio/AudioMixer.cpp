/*
 * Builds a tree of volume groups from JSON or a plain list and lets callers change group volumes
 * through exposed parameter names. Load caches by name and hands the text to FromJson, which
 * relies on FromGroups to check the tree and falls back to a lone Master group when that throws.
 * At run time SetFloat and ClearFloat look up the group by parameter and go through ApplyVolume,
 * which tells the current audio system to refresh its gains.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

struct GroupJson {
    std::string Name;
    std::string Parent;
    float Volume = 0;
    std::string ExposedVolume;
    static auto JsonFields() {
        return std::tuple{JsonField("Name", &GroupJson::Name), JsonField("Parent", &GroupJson::Parent),
                          JsonField("Volume", &GroupJson::Volume),
                          JsonField("ExposedVolume", &GroupJson::ExposedVolume)};
    }
};

struct MixerJson {
    std::vector<GroupJson> Groups;
    static auto JsonFields() { return std::tuple{JsonField("Groups", &MixerJson::Groups)}; }
};

std::shared_ptr<AudioMixer> MasterOnly(std::string name) {
    // One group at 0 dB, which is gain 1, with nothing exposed: SetFloat, GetFloat and ClearFloat
    // all return false on this fallback. It meets every check in FromGroups.
    return AudioMixer::FromGroups(std::move(name), {AudioMixer::GroupData{"Master", "", 0, ""}});
}

float ClampDecibels(float decibels) {
    return std::clamp(decibels, AudioMixer::SilentDecibels, AudioMixer::MaxDecibels);
}

} // namespace

AudioMixer::AudioMixer(Token, std::string name) : _name(std::move(name)) {}

float AudioMixer::DecibelsToGain(float decibels) {
    // The comparison is negated because NaN fails every ordering test; at or below the floor the
    // gain is exactly 0 rather than a tiny number.
    if (!(decibels > SilentDecibels)) {
        return 0; // NaN is silence too
    }
    // Each 20 dB is a factor of ten in amplitude: 0 gives 1 and 20 gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view name) {
    // Everyone who loads a name shares one mixer, so a volume set through one pointer is seen
    // through all of them.
    static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> loaded;
    if (auto found = loaded.find(name); found != loaded.end()) {
        return found->second;
    }
    auto text = Resources::LoadDataAsset(name);
    std::shared_ptr<AudioMixer> mixer;
    if (text) {
        mixer = FromJson(name, *text);
    } else {
        Debug::LogError("Audio mixer \"" + std::string(name) +
                        "\" not found in the data assets; using a mixer with only a Master group");
        mixer = MasterOnly(std::string(name));
    }
    // The fallback is cached too, so a missing or invalid asset is reported once and not looked up
    // again.
    loaded.emplace(std::string(name), mixer);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string_view name, std::string_view text) {
    try {
        auto data = Json::FromJson<MixerJson>(text);
        std::vector<GroupData> groups;
        for (auto& g : data.Groups) {
            groups.push_back({g.Name, g.Parent, g.Volume, g.ExposedVolume});
        }
        // The exceptions FromGroups throws land in the catch below, and their texts are worded to
        // fit inside its parentheses.
        return FromGroups(std::string(name), groups);
    } catch (const std::exception& error) {
        Debug::LogError("Audio mixer \"" + std::string(name) + "\" is invalid (" + error.what() +
                        "); using a mixer with only a Master group");
        return MasterOnly(std::string(name));
    }
}

std::shared_ptr<AudioMixer> AudioMixer::FromGroups(std::string name, const std::vector<GroupData>& groups) {
    if (groups.empty()) {
        throw std::invalid_argument("it has no groups");
    }
    // FindGroup is called on the half-built mixer below and uses shared_from_this, so a shared_ptr
    // must own the mixer before the first group is checked.
    auto mixer = std::make_shared<AudioMixer>(Token{}, std::move(name));
    std::set<std::string, std::less<>> exposed;
    for (const auto& data : groups) {
        if (data.Name.empty()) {
            throw std::invalid_argument("a group has no name");
        }
        if (mixer->FindGroup(data.Name)) {
            throw std::invalid_argument("group \"" + data.Name + "\" twice");
        }
        // Must come before ClampDecibels, which would turn an infinity into a limit and pass NaN
        // on.
        if (!std::isfinite(data.Volume)) {
            throw std::invalid_argument("group \"" + data.Name + "\" has no usable volume");
        }
        const AudioMixerGroup* parent = nullptr;
        // The first group in the list is the master. A later one that names no parent feeds it
        // directly.
        if (mixer->_groups.empty()) {
            if (!data.Parent.empty()) {
                throw std::invalid_argument("the master group \"" + data.Name + "\" has a parent");
            }
        } else {
            // A parent must come first, which also rules out cycles.
            auto parentName = data.Parent.empty() ? mixer->_groups.front().name() : data.Parent;
            parent = mixer->FindGroup(parentName).get();
            if (!parent) {
                throw std::invalid_argument("group \"" + data.Name + "\" feeds \"" + parentName +
                                            "\", which is not declared before it");
            }
        }
        if (!data.ExposedVolume.empty() && !exposed.insert(data.ExposedVolume).second) {
            throw std::invalid_argument("parameter \"" + data.ExposedVolume + "\" is exposed twice");
        }
        // The group receives raw pointers to the mixer and its parent, and callers get pointers
        // into this container, so stored groups must keep their addresses.
        mixer->_groups.emplace_back(mixer.get(), data.Name, parent, ClampDecibels(data.Volume),
                                    data.ExposedVolume);
    }
    return mixer;
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::master() const {
    // The pointer shares ownership of the whole mixer while pointing at one group, so holding a
    // group keeps its mixer alive. FromGroups guarantees that a first group exists.
    return std::shared_ptr<const AudioMixerGroup>(shared_from_this(), &_groups.front());
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& group : _groups) {
        if (group.name() != groupName) {
            continue;
        }
        return std::shared_ptr<const AudioMixerGroup>(shared_from_this(), &group);
    }
    return nullptr;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const auto& group : _groups) {
        if (!group.exposedVolume().empty()) {
            names.push_back(group.exposedVolume());
        }
    }
    return names;
}

int AudioMixer::ExposedIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // Groups that expose nothing have an empty name here, so without the first test an empty
        // parameter would match one of them.
        if (!parameter.empty() && _groups[i].exposedVolume() == parameter) {
            return static_cast<int>(i);
        }
    }
    // The insert succeeds only the first time, so a caller asking every frame for an unknown name
    // gets one warning per mixer.
    if (_warned.insert(std::string(parameter)).second) {
        Debug::LogWarning("Audio mixer \"" + _name + "\" exposes no parameter \"" + std::string(parameter) +
                          "\"");
    }
    return -1;
}

void AudioMixer::ApplyVolume(AudioMixerGroup& group, float decibels) {
    // Setting the same volume again costs no refresh. SetFloat keeps NaN out, which would never
    // compare equal.
    if (group._volume == decibels) {
        return;
    }
    group._volume = decibels;
    if (auto* system = AudioSystem::Current()) {
        system->RefreshGains();
    }
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    int index = ExposedIndex(parameter);
    if (index < 0) {
        return false;
    }
    // The clamp can't catch NaN, so it is refused here and the old volume stays. Infinities are
    // accepted and end at a limit.
    if (std::isnan(decibels)) {
        Debug::LogError("Audio mixer \"" + _name + "\": \"" + std::string(parameter) +
                        "\" can't be set to a value that is not a number");
        return false;
    }
    ApplyVolume(_groups[static_cast<std::size_t>(index)], ClampDecibels(decibels));
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    int index = ExposedIndex(parameter);
    if (index < 0) {
        return false;
    }
    // This is the stored volume, so a value SetFloat clamped reads back clamped. On failure the
    // caller's variable is left untouched.
    decibels = _groups[static_cast<std::size_t>(index)].volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    int index = ExposedIndex(parameter);
    if (index < 0) {
        return false;
    }
    auto& group = _groups[static_cast<std::size_t>(index)];
    ApplyVolume(group, group.authoredVolume());
    return true;
}

} // namespace engine
