#pragma once
// Sends a named event on the game-event bus from a button or another scene-bound action ("PlayTutorial",
// "Shuffle"), with its own object as the sender, so the control needs to know nobody who listens.
#include "engine/core/Component.h"

#include <string_view>

namespace pairpath {

class SendGameEventBehaviour : public engine::Component {
public:
    void Execute(std::string_view eventName);
};

} // namespace pairpath
