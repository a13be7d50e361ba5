#pragma once
// What level play tells the services facade: levels started, won, restarted and abandoned, the move on to
// the next level, and the wish for a store review; and what it asks of it: a reward in return for an
// advert (the continue offers). Levels count from 1 here (catalogue position + 1).
// The facade of the services layer implements it and attaches itself while it lives (Attach/Detach); with
// no facade attached, Current() is a stand-in that writes each call to the log and grants every reward,
// as the game's own advert system does, so level play runs the same in tests, tools and scenes started
// without the services.
#include <functional>
#include <memory>
#include <string>

namespace pairpath {

class IGameInterface {
public:
    virtual ~IGameInterface() = default;

    virtual void LevelStarted(int iLevelNum) = 0;
    virtual void LevelCompleted(int iLevelNum) = 0;
    virtual void LevelRestarted(int iLevelNum) = 0;
    virtual void LevelAborted() = 0;
    // The player goes on to level iNextLevel; the flag has no effect.
    virtual void NextLevel(int iNextLevel, bool flag) = 0;
    virtual void RequestReview() = 0;

    // Called once with the outcome, true when the reward is granted.
    using RewardedAdFinishedCallback = std::function<void(bool bSuccess)>;
    // Asks for the reward offered at `sPlace`; the callback runs exactly once.
    virtual void ShowRewardedAd(const std::string& sPlace, const RewardedAdFinishedCallback& cbFunction,
                                bool force) = 0;
    virtual bool IsRewardedVideoAvailable(bool force) = 0;

    // The attached facade, else the logging stand-in; never null.
    static IGameInterface& Current();
    // The facade attached now, or null.
    static IGameInterface* Attached();
    static void Attach(IGameInterface* facade);
    // Detaches only the facade given, so a duplicate going away leaves the live one in place.
    static void Detach(const IGameInterface* facade);
};

} // namespace pairpath
