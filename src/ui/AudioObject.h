#pragma once
// One entry of the sound table: a clip and the kind of sound it is.
#include "play/AudioType.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace pairpath {

struct AudioObject {
    std::shared_ptr<engine::AudioClip> Clip;
    AudioType type = AudioType::None;
};

} // namespace pairpath
