#pragma once
// The popup offered when a bomb tile has exploded: OK (or the granted reward) stops every bomb on the
// board and lets the level go on without them.
#include "play/ContinueOffer.h"

namespace pairpath {

class ContinueBombBehaviour : public ContinueOffer {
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

    void WatchedAd() override;

    void OnEnable() override;
};

} // namespace pairpath
