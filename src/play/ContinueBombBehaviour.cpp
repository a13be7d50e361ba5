/*
 * Ties the OK button and the rewarded offer to one handler, which clears the bombs and resumes the
 * lost game. The listeners are added in Awake and removed in OnDestroy, so hiding the popup does
 * not detach them, while the message is written again at each showing.
 */
#include "play/ContinueBombBehaviour.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pairpath {

void ContinueBombBehaviour::Configure(const Setup& setup) {
    _text = setup.Text;
    _watchAdBehaviour = setup.WatchAd;
    _okButton = setup.OkButton;
    _gamePlayer = setup.Player;
    _message = setup.Message;
}

void ContinueBombBehaviour::Awake() {
    // A player given through Configure wins; the scene is searched only when there was none.
    if (!_gamePlayer) {
        _gamePlayer = engine::FindObjectOfType<GamePlayer>();
    }
    if (auto* ok = _okButton.Get()) {
        ok->onClick.Add(this, &ContinueBombBehaviour::WatchedAd);
    }
    if (auto* offer = _watchAdBehaviour.Get()) {
        offer->AdSuccess.Add(this, &ContinueBombBehaviour::WatchedAd);
    }
}

void ContinueBombBehaviour::OnDestroy() {
    if (auto* ok = _okButton.Get()) {
        ok->onClick.Remove(this, &ContinueBombBehaviour::WatchedAd);
    }
    if (auto* offer = _watchAdBehaviour.Get()) {
        offer->AdSuccess.Remove(this, &ContinueBombBehaviour::WatchedAd);
    }
}

void ContinueBombBehaviour::OnEnable() {
    if (auto* text = _text.Get()) {
        text->text = _message;
    }
}

void ContinueBombBehaviour::WatchedAd() {
    if (auto* player = _gamePlayer.Get()) {
        // The bombs go first, so none is still running when play resumes.
        player->RemoveBombs();
        player->ContinueLostGame();
    }
}

} // namespace pairpath
