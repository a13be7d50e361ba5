/*
 * Formats each report with its arguments into one line for the engine log and keeps no state, so
 * calls may come in any order.
 */
#include "play/LoggingGameInterface.h"

#include "engine/log/Debug.h"

#include <fmt/format.h>

namespace pairpath {

void LoggingGameInterface::LevelStarted(int iLevelNum) {
    engine::Debug::Log(fmt::format("GameInterface: LevelStarted({0})", iLevelNum));
}

void LoggingGameInterface::LevelCompleted(int iLevelNum) {
    engine::Debug::Log(fmt::format("GameInterface: LevelCompleted({0})", iLevelNum));
}

void LoggingGameInterface::LevelRestarted(int iLevelNum) {
    engine::Debug::Log(fmt::format("GameInterface: LevelRestarted({0})", iLevelNum));
}

void LoggingGameInterface::LevelAborted() {
    engine::Debug::Log("GameInterface: LevelAborted()");
}

// fmt writes the flag as a word, so NextLevel(4, true) logs "GameInterface: NextLevel(4, true)".
void LoggingGameInterface::NextLevel(int iNextLevel, bool flag) {
    engine::Debug::Log(fmt::format("GameInterface: NextLevel({0}, {1})", iNextLevel, flag));
}

void LoggingGameInterface::RequestReview() {
    engine::Debug::Log("GameInterface: RequestReview()");
}

void LoggingGameInterface::ShowRewardedAd(const std::string& sPlace,
                                          const RewardedAdFinishedCallback& cbFunction, bool force) {
    engine::Debug::Log(fmt::format("GameInterface: ShowRewardedAd({0}, {1})", sPlace, force));
    // Calling an empty std::function throws, so a request without a callback is only logged.
    // Otherwise the callback runs before this method returns, so the caller must be ready for the
    // outcome when it asks.
    if (cbFunction) {
        cbFunction(true);
    }
}

bool LoggingGameInterface::IsRewardedVideoAvailable(bool /*force*/) {
    return true;
}

} // namespace pairpath
