/*
 * Starts the mediation agent unless ads are disabled and forwards pauses to it, but answers
 * rewarded requests itself without asking the agent.
 */
#include "services/AdSystem.h"

#include "sdk/ads/MediationAgent.h"

namespace RizuvEzarez {

void AdSystem::Awake() {
    Singleton<AdSystem>::Awake();
}

void AdSystem::Start() {
    // Comes before the disableAds test, so the object survives scene loads with ads off too.
    engine::DontDestroyOnLoad(gameObject());
    if (!disableAds) {
        sdk::MediationAgent::Init(mediationAppKey_Android);
        sdk::MediationAgent::ValidateIntegration();
    }
}

void AdSystem::OnApplicationPause(bool paused) {
    sdk::MediationAgent::OnApplicationPause(paused);
}

void AdSystem::ShowRewardedAd(const std::string&, const RewardedAdFinishedCallback& cbFunction, bool) {
    // Calling an empty std::function would throw.
    if (cbFunction) {
        cbFunction(true);
    }
}

bool AdSystem::IsRewardedVideoAvailable(bool) const {
    return true;
}

} // namespace RizuvEzarez
