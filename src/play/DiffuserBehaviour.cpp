/*
 * Keeps the defuser button in step with the level in play. The player's play and replay events
 * refill a per-level count, each use spends one and passes the request on to the player, and a
 * change of the unlocking flag may hand out a free defuser through the executor. Configure has to
 * come before Awake, which subscribes to these sources, and OnDestroy takes the same subscriptions
 * back.
 */
#include "play/DiffuserBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Assert.h"
#include "engine/ui/Button.h"

namespace pairpath {

void DiffuserBehaviour::Configure(const Setup& setup) {
    PAIRPATH_ASSERT(setup.CurrentLevel != nullptr && setup.Unlocking != nullptr,
                    "The defuser button needs the current level and the unlocking flag");
    _button = setup.Button;
    _executor = setup.Executor;
    _currentLevel = setup.CurrentLevel;
    _unlocking = setup.Unlocking;
    _gamePlayer = setup.Player;
}

void DiffuserBehaviour::Awake() {
    PAIRPATH_ASSERT(_currentLevel != nullptr, "The defuser button was not configured");
    if (!_gamePlayer) {
        _gamePlayer = engine::FindObjectOfType<GamePlayer>();
    }
    if (auto* player = _gamePlayer.Get()) {
        player->OnPlay.Add(this, &DiffuserBehaviour::OnPlay);
        player->OnReplay.Add(this, &DiffuserBehaviour::OnReplay);
    }
    _unlocking->ValueChanged.Add(this, &DiffuserBehaviour::Unlocking);
}

void DiffuserBehaviour::OnDestroy() {
    if (auto* player = _gamePlayer.Get()) {
        player->OnPlay.Remove(this, &DiffuserBehaviour::OnPlay);
        player->OnReplay.Remove(this, &DiffuserBehaviour::OnReplay);
    }
    _unlocking->ValueChanged.Remove(this, &DiffuserBehaviour::Unlocking);
}

void DiffuserBehaviour::OnPlay(const BoardConfig& config) {
    // A replay brings no settings of its own, so the level's are kept here for OnReplay to refill
    // from.
    _config = config;
    OnReplay();
}

void DiffuserBehaviour::OnReplay() {
    _bombCount = _config.BombCardCount;
    if (auto* button = _button.Get()) {
        button->gameObject()->SetActive(_currentLevel->Value() > 5);
        button->SetInteractable(_bombCount > 0);
    }
}

void DiffuserBehaviour::UseDiffuser() {
    if (_bombCount < 1) {
        return;
    }
    if (auto* player = _gamePlayer.Get()) {
        player->Diffuse();
    }
    --_bombCount;
    if (_bombCount <= 0) {
        if (auto* button = _button.Get()) {
            button->SetInteractable(false);
        }
    }
}

void DiffuserBehaviour::Unlocking(Framework::Utility::IObservableValue<bool>& v) {
    const int sinceSixth = _currentLevel->Value() - 6;
    // The level value counts from 0: 6, 26 and 46 give 0, 20 and 40 and pass, while 5 gives -1 and
    // 16 gives 10, which do not.
    if (v.Value() && sinceSixth >= 0 && sinceSixth % 20 == 0) {
        if (auto* executor = _executor.Get()) {
            executor->CbFunction(true);
        }
    }
}

} // namespace pairpath
