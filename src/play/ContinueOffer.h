#pragma once
// What the two continue popups (time up, bomb exploded) share: the popup's OK button and its reward
// offer both lead to the popup's continue action, wired when the popup wakes and unwired when it goes,
// each only while the other object still exists. A popup says what continuing means in WatchedAd().
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/GamePlayer.h"
#include "play/RewardedOffer.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace pairpath {

class ContinueOffer : public engine::Component {
public:
    // The continue action: OK pressed or the reward granted.
    virtual void WatchedAd() = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    struct Wiring {
        engine::Ref<engine::Text> Text;
        engine::Ref<RewardedOffer> WatchAd;
        engine::Ref<engine::Button> OkButton;
        engine::Ref<GamePlayer> Player; // the scene's game player when null
        std::string Message;
    };

    // Before the object first wakes.
    void ConfigureOffer(const Wiring& wiring);

    engine::Ref<engine::Text> _text;
    engine::Ref<GamePlayer> _gamePlayer;
    std::string _message;

private:
    engine::Ref<RewardedOffer> _watchAdBehaviour;
    engine::Ref<engine::Button> _okButton;
};

} // namespace pairpath
