#pragma once
// Starts the advertising mediation agent when the application starts and answers rewarded requests. This
// game grants every rewarded request at once, without an advert: the callback runs with true before
// ShowRewardedAd returns, nothing is logged or stored, and the place and force arguments change nothing.
// One instance lives on the services object of the first scene and survives scene loads.
#include "engine/core/Singleton.h"
#include "play/IGameInterface.h"

#include <string>

namespace RizuvEzarez {

class AdSystem : public engine::Singleton<AdSystem> {
public:
    using RewardedAdFinishedCallback = pairpath::IGameInterface::RewardedAdFinishedCallback;

    bool disableAds = false;
    // The application keys are editor settings; the Android one starts the agent.
    std::string mediationAppKey_Android = "pairpath-android";
    std::string mediationAppKey_iOS = "pairpath-ios";

    void ShowRewardedAd(const std::string& sPlace, const RewardedAdFinishedCallback& cbFunction, bool force);
    bool IsRewardedVideoAvailable(bool force) const;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace RizuvEzarez
