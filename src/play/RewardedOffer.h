#pragma once
// What level play sees of a button that offers a reward (the continue popups' buttons): the two outcome
// lists. The services layer's advert button derives from it and raises them when its request ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace pairpath {

class RewardedOffer : public engine::Component {
public:
    // Raised when the reward is granted.
    engine::Event<> AdSuccess;
    // Raised when a request ends without the reward.
    engine::Event<> AdFailed;
};

} // namespace pairpath
