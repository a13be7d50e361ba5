#pragma once
// Gives the button on its own object the click sound.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace pairpath {

class AudioButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void PlaySound();

    void Start() override;
    void OnDestroy() override;
};

} // namespace pairpath
