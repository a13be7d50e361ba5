#pragma once
// The popup offered when a bomb tile has exploded: OK (or the granted reward) stops every bomb on the
// board and lets the level go on without them.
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

class ContinueBombBehaviour : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::Text> Text;
        engine::Ref<RewardedOffer> WatchAd;
        engine::Ref<engine::Button> OkButton;
        engine::Ref<GamePlayer> Player;
        std::string Message;
    };

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void WatchedAd();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _text;
    engine::Ref<RewardedOffer> _watchAdBehaviour;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<GamePlayer> _gamePlayer;
    std::string _message;
};

} // namespace pairpath
