/*
 * Builds the table from three name and kind pairs; an entry is added even when its clip fails to
 * load, so playing that kind finds it and returns null.
 */
#include "ui/AudioObjects.h"

#include "engine/audio/AudioClip.h"

namespace pairpath {

std::shared_ptr<AudioObjects> AudioObjects::Packaged() {
    std::vector<std::shared_ptr<AudioObject>> audios;
    for (const auto& [name, type] :
         {std::pair{"button", AudioType::Button}, std::pair{"correct", AudioType::Correct},
          std::pair{"incorrect", AudioType::Incorrect}}) {
        audios.push_back(std::make_shared<AudioObject>(AudioObject{engine::AudioClip::Load(name), type}));
    }
    return std::make_shared<AudioObjects>(std::move(audios));
}

} // namespace pairpath
