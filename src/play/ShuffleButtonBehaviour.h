#pragma once
// The shuffle button's action: one use lowers the shuffle count by 1 when there is one to spend, and the
// shuffle is asked for in every case, through the game-event bus (the scene turns the event into a board
// shuffle), so a count of 0 never blocks it. The currency system saves the changed count by itself.
#include "engine/core/Component.h"
#include "framework/values/IObservableValue.h"

#include <string>

namespace pairpath {

class ShuffleButtonBehaviour : public engine::Component {
public:
    Framework::Utility::IObservableValue<int>* _shuffles = nullptr;
    std::string ShuffleGameEvent = "Shuffle";
    // Never sent: a shuffle with no shuffles left still shuffles.
    std::string NotEnoughShufflesGameEvent = "NotEnoughShuffles";

    void TryShuffle();
};

} // namespace pairpath
