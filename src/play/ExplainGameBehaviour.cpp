/*
 * Shows the bomb explanation when a level with bombs starts and holds the level meanwhile. OnPlay
 * launches a detached coroutine, which polls the popup once a frame and owns copies of what it
 * needs after the wait.
 */
#include "play/ExplainGameBehaviour.h"

#include "engine/async/Await.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "play/GamePlayer.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

namespace pairpath {

void ExplainGameBehaviour::Configure(Setup setup) {
    _timedCardPopup = std::move(setup.TimedCardPopup);
    _gamePlayer = setup.Player;
}

void ExplainGameBehaviour::Awake() {
    if (auto* player = _gamePlayer.Get()) {
        player->OnPlay.Add(this, &ExplainGameBehaviour::OnPlay);
    }
}

void ExplainGameBehaviour::OnDestroy() {
    if (auto* player = _gamePlayer.Get()) {
        player->OnPlay.Remove(this, &ExplainGameBehaviour::OnPlay);
    }
}

void ExplainGameBehaviour::OnPlay(const BoardConfig& config) {
    engine::Forget(CheckNewBehaviour(this, config));
}

engine::Task<> ExplainGameBehaviour::CheckNewBehaviour(engine::Ref<ExplainGameBehaviour> self,
                                                       BoardConfig config) {
    // Levels without bombs leave the preference untouched, so the explanation waits for the first
    // level that has them.
    if (config.BombCardCount <= 0 || engine::Prefs::GetInt(ShownKey, 0) != 0) {
        co_return;
    }
    engine::Ref<sdk::Popup> popup = sdk::PopupRegistry::Get(self->_timedCardPopup);
    if (!popup) {
        engine::Debug::LogError("No bomb explanation popup named \"" + self->_timedCardPopup + "\"");
        co_return;
    }
    popup->Show();
    // Taken before the wait, so that the level can be resumed even if this component has gone by
    // then.
    engine::Ref<GamePlayer> player = self->_gamePlayer;
    if (player) {
        player->Pause();
    }
    // The popup stays in the scene once closed: it has gone when it is no longer shown.
    while (popup && popup->IsShown()) {
        co_await engine::NextFrame();
    }
    // Resumes only a level that is still paused; if its state changed while the popup was open, it
    // is left alone.
    if (player && player->State == GamePlayer::GameState::Paused) {
        player->Resume();
    }
    engine::Prefs::SetInt(ShownKey, 1);
    engine::Prefs::Save();
}

} // namespace pairpath
