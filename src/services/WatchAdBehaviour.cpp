#include "services/WatchAdBehaviour.h"

#include "engine/core/Ref.h"
#include "play/IGameInterface.h"

namespace RizuvEzarez {

void WatchAdBehaviour::PlayAd() {
    // A later answer must not reach a button that is gone by then.
    engine::Ref<WatchAdBehaviour> self(this);
    pairpath::IGameInterface::Current().ShowRewardedAd(
        "WatchAdBehaviour",
        [self](bool success) {
            if (auto* button = self.Get()) {
                button->CbFunction(success);
            }
        },
        true);
}

void WatchAdBehaviour::CbFunction(bool success) {
    if (success) {
        AdSuccess.Invoke();
    } else {
        AdFailed.Invoke();
    }
}

} // namespace RizuvEzarez
