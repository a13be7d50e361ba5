// Storing a won level's stars: the Star rewards the progress reached add up, the counters are saved on
// every win, and a level's best stars only rise.
#include "play/RewardBehaviour.h"

#include "RewardFixture.h"
#include "board/NotImplementedException.h"
#include "engine/core/GameObject.h"
#include "play/GamePlayer.h"

#include <gtest/gtest.h>

namespace pairpath {
namespace {

using engine::GameObject;

class Rewards : public play_testing::RewardTest {
protected:
    explicit Rewards(const std::string& rewards) : RewardTest(rewards) { Build(); }
    Rewards() { Build(); }

    void Build() {
        // The player is only the sender of CompletedGame here: it is never woken.
        auto* playerObject = GameObject::Create("Player");
        playerObject->SetActive(false);
        player = playerObject->AddComponent<GamePlayer>();
        auto* object = GameObject::Create("Rewards");
        object->SetActive(false);
        object->AddComponent<RewardBehaviour>()->Configure({player, Scale()});
        object->SetActive(true);
        Frame();
    }
    void Win(int level, int collected, int most, bool timer = false, int secondsLeft = 0) {
        Finish(level, collected, most, timer, secondsLeft);
        player->CompletedGame.Invoke();
    }
    int StoredStars(int level) const {
        return gameData->LevelDatas[static_cast<std::size_t>(level)]->Stars().Value();
    }

    GamePlayer* player = nullptr;
};

TEST_F(Rewards, ReachedStarRewardsAreStoredAndAProgressAtAMarkCounts) {
    Win(0, 6, 10); // 0.6: 30 % and exactly 60 %
    EXPECT_EQ(StoredStars(0), 2);
    EXPECT_EQ(saves.CountOf("GameDataSaveId"), 1);
    EXPECT_EQ(saves.CountOf("ScriptableCurrencySystemSaveId"), 1);
}

TEST_F(Rewards, AReplayWithFewerStarsWritesNothingButTheCounters) {
    Win(0, 10, 10);
    EXPECT_EQ(StoredStars(0), 3);
    Win(0, 4, 10);
    EXPECT_EQ(StoredStars(0), 3);
    EXPECT_EQ(saves.CountOf("GameDataSaveId"), 1);
    EXPECT_EQ(saves.CountOf("ScriptableCurrencySystemSaveId"), 2);
}

TEST_F(Rewards, TheTimeLeftCountsOnlyWithBothTimerSwitchesOn) {
    // 2 of 10 stars and 18 of 20 seconds (5 × 4 tiles): (2 + 18) / 30 passes 60 %.
    Win(0, 2, 10, true, 18);
    EXPECT_EQ(StoredStars(0), 2);
    Finish(1, 2, 10, true, 18);
    forceTimer.SetValue(false);
    player->CompletedGame.Invoke();
    EXPECT_EQ(StoredStars(1), 0);
}

TEST_F(Rewards, NoMaximumEarnsEveryRewardAndALevelWithoutRewardsOnlySavesTheCounters) {
    Win(0, 0, 0);
    EXPECT_EQ(StoredStars(0), 3);
    Win(2, 5, 5); // no difficulty entry for its height
    EXPECT_EQ(StoredStars(2), 0);
    EXPECT_EQ(saves.CountOf("ScriptableCurrencySystemSaveId"), 2);
    EXPECT_EQ(saves.CountOf("GameDataSaveId"), 1);
}

class UnknownRewards : public Rewards {
protected:
    UnknownRewards()
        : Rewards(R"([{"Type":2,"Amount":1,"TargetPercent":10},{"Type":7,"Amount":1,"TargetPercent":20}])") {}
};

TEST_F(UnknownRewards, AnUnknownRewardTypeStopsBeforeAnythingIsSaved) {
    Finish(0, 10, 10);
    EXPECT_THROW(player->CompletedGame.Invoke(), NotImplementedException);
    EXPECT_TRUE(saves.Writes.empty());
    EXPECT_EQ(StoredStars(0), 0);
}

} // namespace
} // namespace pairpath
