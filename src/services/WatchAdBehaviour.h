#pragma once
// The button behind a reward offer (the continue popups): PlayAd asks the AdSystem for a rewarded advert
// and raises AdSuccess or AdFailed with the answer, which in this game is always at once and a success.
#include "play/RewardedOffer.h"

namespace RizuvEzarez {

class WatchAdBehaviour : public pairpath::RewardedOffer {
public:
    // Bound to the button's click. Without an AdSystem the request fails.
    void PlayAd();
    void CbFunction(bool success);
};

} // namespace RizuvEzarez
