#pragma once
// The facade's stand-in while no services facade is attached: every call becomes a log line, such as
// "GameInterface: LevelStarted(3)", so what level play reported can be read back in the log. A reward is
// granted at once, as the advert system of the services grants it.
#include "play/IGameInterface.h"

namespace pairpath {

class LoggingGameInterface final : public IGameInterface {
public:
    void LevelStarted(int iLevelNum) override;
    void LevelCompleted(int iLevelNum) override;
    void LevelRestarted(int iLevelNum) override;
    void LevelAborted() override;
    void NextLevel(int iNextLevel, bool flag) override;
    void RequestReview() override;
    void ShowRewardedAd(const std::string& sPlace, const RewardedAdFinishedCallback& cbFunction,
                        bool force) override;
    bool IsRewardedVideoAvailable(bool force) override;
};

} // namespace pairpath
