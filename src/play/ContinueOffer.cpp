/*
 * Subscribes one handler, WatchedAd, to both the OK button and the reward offer, so a derived
 * popup writes its continue action once.
 */
#include "play/ContinueOffer.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

namespace pairpath {

void ContinueOffer::ConfigureOffer(const Wiring& wiring) {
    _text = wiring.Text;
    _watchAdBehaviour = wiring.WatchAd;
    _okButton = wiring.OkButton;
    _gamePlayer = wiring.Player;
    _message = wiring.Message;
}

void ContinueOffer::Awake() {
    // A wired player wins; the scene is searched only without one. The reference can still be null
    // afterwards, so the derived popups test it before use.
    if (!_gamePlayer) {
        _gamePlayer = engine::FindObjectOfType<GamePlayer>();
    }
    if (auto* ok = _okButton.Get()) {
        ok->onClick.Add(this, &ContinueOffer::WatchedAd);
    }
    if (auto* offer = _watchAdBehaviour.Get()) {
        offer->AdSuccess.Add(this, &ContinueOffer::WatchedAd);
    }
}

void ContinueOffer::OnDestroy() {
    if (auto* ok = _okButton.Get()) {
        ok->onClick.Remove(this, &ContinueOffer::WatchedAd);
    }
    if (auto* offer = _watchAdBehaviour.Get()) {
        offer->AdSuccess.Remove(this, &ContinueOffer::WatchedAd);
    }
}

} // namespace pairpath
