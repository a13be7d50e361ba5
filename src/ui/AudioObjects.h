#pragma once
// The sound table: the game's short sounds, each with its kind, in the order a lookup walks them. The
// first entry of a kind is the one played.
#include "ui/AudioObject.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace pairpath {

class AudioObjects {
public:
    AudioObjects() = default;
    explicit AudioObjects(std::vector<std::shared_ptr<AudioObject>> audios) : _audios(std::move(audios)) {}

    // The packaged sounds: "button", "correct" and "incorrect" from assets/sounds/ (a missing clip leaves
    // its entry silent).
    static std::shared_ptr<AudioObjects> Packaged();

    const std::vector<std::shared_ptr<AudioObject>>& Audios() const { return _audios; }
    int Count() const { return static_cast<int>(_audios.size()); }

private:
    std::vector<std::shared_ptr<AudioObject>> _audios;
};

} // namespace pairpath
