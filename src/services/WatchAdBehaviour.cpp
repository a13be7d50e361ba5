/*
 * Turns the answer to a rewarded-ad request into one of two events, with CbFunction as the shared
 * end of every path.
 */
#include "services/WatchAdBehaviour.h"

#include "engine/log/Debug.h"
#include "services/AdSystem.h"

namespace RizuvEzarez {

void WatchAdBehaviour::PlayAd() {
    auto* ads = AdSystem::Instance();
    if (ads == nullptr) {
        engine::Debug::LogError("No AdSystem: the reward can't be requested");
        CbFunction(false);
        return;
    }
    // The callback captures this, so the component must still exist when it runs.
    ads->ShowRewardedAd(
        "WatchAdBehaviour", [this](bool success) { CbFunction(success); }, true);
}

void WatchAdBehaviour::CbFunction(bool success) {
    if (success) {
        AdSuccess.Invoke();
    } else {
        AdFailed.Invoke();
    }
}

} // namespace RizuvEzarez
