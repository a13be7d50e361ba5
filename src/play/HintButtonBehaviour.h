#pragma once
// The hint button's action: one use lowers the hint count by 1 when there is one to spend (the entry
// point gives it back at once on a free level) and shows the hint in every case, so a count of 0 never
// blocks it. The currency system saves the changed count by itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "play/GamePlayer.h"

namespace pairpath {

class HintButtonBehaviour : public engine::Component {
public:
    Framework::Utility::IObservableValue<int>* _hints = nullptr;
    engine::Ref<GamePlayer> _gamePlayer;

    // Only while the level is played: a hint asked for in a pause or after the end spends nothing.
    void TryHint();
};

} // namespace pairpath
