/*
 * Spends a hint if one is left, then asks the player for it, provided the level is being played.
 */
#include "play/HintButtonBehaviour.h"

namespace pairpath {

void HintButtonBehaviour::TryHint() {
    auto* player = _gamePlayer.Get();
    if (player == nullptr || !player->IsPlaying()) {
        return;
    }
    if (_hints != nullptr && _hints->Value() >= 1) {
        _hints->SetValue(_hints->Value() - 1);
    }
    player->ShowHint();
}

} // namespace pairpath
