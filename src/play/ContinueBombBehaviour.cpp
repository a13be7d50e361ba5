/*
 * Writes the bomb popup's message unchanged each time the popup is enabled.
 */
#include "play/ContinueBombBehaviour.h"

#include "engine/ui/Text.h"

namespace pairpath {

void ContinueBombBehaviour::Configure(const Setup& setup) {
    ConfigureOffer({setup.Text, setup.WatchAd, setup.OkButton, setup.Player, setup.Message});
}

void ContinueBombBehaviour::OnEnable() {
    if (auto* text = _text.Get()) {
        text->text = _message;
    }
}

void ContinueBombBehaviour::WatchedAd() {
    if (auto* player = _gamePlayer.Get()) {
        // The bombs go before play resumes, so no bomb is still running in the continued level.
        player->RemoveBombs();
        player->ContinueLostGame();
    }
}

} // namespace pairpath
