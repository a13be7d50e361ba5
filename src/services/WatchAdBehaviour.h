#pragma once
// The button behind a reward offer (the continue popups): PlayAd asks the services facade for a rewarded
// advert, which passes it on to the AdSystem, and raises AdSuccess or AdFailed with the answer; in this
// game that is always at once and a success.
#include "play/RewardedOffer.h"

namespace RizuvEzarez {

class WatchAdBehaviour : public pairpath::RewardedOffer {
public:
    // Bound to the button's click. With a facade but no AdSystem the request fails.
    void PlayAd();
    void CbFunction(bool success);
};

} // namespace RizuvEzarez
