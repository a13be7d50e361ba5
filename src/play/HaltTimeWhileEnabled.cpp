/*
 * Turns the object's enable and disable callbacks into Pause and Resume on a player that is found
 * once, in Awake, unless one was configured.
 */
#include "play/HaltTimeWhileEnabled.h"

#include "engine/core/SceneManager.h"

namespace pairpath {

void HaltTimeWhileEnabled::Awake() {
    if (!_gamePlayer) {
        _gamePlayer = engine::FindObjectOfType<GamePlayer>();
    }
}

void HaltTimeWhileEnabled::OnEnable() {
    if (auto* player = _gamePlayer.Get()) {
        player->Pause();
    }
}

void HaltTimeWhileEnabled::OnDisable() {
    if (auto* player = _gamePlayer.Get()) {
        player->Resume();
    }
}

} // namespace pairpath
