// The committed levels, rewards and picture sets, checked the way the game will use them.
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"
#include "levels/BoardArea.h"
#include "levels/DifficultyDatas.h"
#include "levels/GameData.h"
#include "levels/ImageSetDatabase.h"
#include "levels/ImageSetManifest.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using pairpath::BoardArea;
using pairpath::GameData;
using pairpath::RotateLogic;

namespace {

class PackagedContentTest : public ::testing::Test {
protected:
    // Once per suite is enough because the tests only read the assets. The call without a path
    // selects the default location.
    static void SetUpTestSuite() { engine::Resources::Initialize(); }

    // Builds the catalogue from the two texts directly, so no save manager is needed. A missing
    // asset throws before an empty optional is dereferenced, and the running test fails with that
    // message.
    static GameData Catalogue() {
        auto levels = engine::Resources::LoadText("levels");
        auto rewards = engine::Resources::LoadText("rewards");
        if (!levels || !rewards) {
            throw std::runtime_error("the packaged levels or rewards are missing");
        }
        return GameData(*levels, *rewards);
    }
};

} // namespace

TEST_F(PackagedContentTest, EveryLevelCanBeDealtTimedAndPictured) {
    auto catalogue = Catalogue();
    auto sets = pairpath::ImageSetManifest::LoadPackaged();
    // Levels name a picture set by its Index, not by its position in the manifest, so the indices
    // are collected for the lookup below.
    std::set<int> setIndices;
    for (const auto& set : sets) {
        setIndices.insert(set->Index);
    }

    ASSERT_GE(catalogue.LevelDatas.size(), 200u);
    for (std::size_t i = 0; i < catalogue.LevelDatas.size(); ++i) {
        const auto& config = catalogue.LevelDatas[i]->BoardConfig;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_TRUE(BoardArea::IsPlayableHeight(config.Height))
            << "height " << config.Height << " gives " << BoardArea::TileCount(config.Height) << " tiles";
        const pairpath::DifficultyData* difficulty = nullptr;
        EXPECT_TRUE(catalogue.TryGetDifficultyData(config, difficulty))
            << "no rewards for height " << config.Height;
        EXPECT_TRUE(setIndices.contains(config.ImageSetIndex)) << "set " << config.ImageSetIndex;
        // Compared as integers because an enum object can hold a number that has no enumerator.
        EXPECT_GE(static_cast<int>(config.Movement), 0);
        EXPECT_LE(static_cast<int>(config.Movement), 5);
        EXPECT_GE(config.BombCardCount, 0);
        // Strictly fewer bombs than tiles: on a board of 56 tiles 55 would pass and 56 would fail.
        EXPECT_LT(config.BombCardCount, BoardArea::TileCount(config.Height));
    }
}

TEST_F(PackagedContentTest, TheCurveOpensGentlyAndBringsRulesOneAtATime) {
    auto catalogue = Catalogue();
    std::map<RotateLogic, std::size_t> firstUse;
    std::size_t firstBomb = 0;
    std::set<int> setsUsed;
    // Walks from the last level to the first, so each earlier use overwrites a later one and the
    // first use remains. Testing before the decrement keeps the unsigned index from wrapping:
    // three levels give 2, 1, 0. Stored level numbers count from 1, so 0 still means no bomb was
    // found.
    for (std::size_t i = catalogue.LevelDatas.size(); i-- > 0;) {
        const auto& config = catalogue.LevelDatas[i]->BoardConfig;
        firstUse[config.Movement] = i + 1;
        if (config.BombCardCount > 0) {
            firstBomb = i + 1;
        }
        setsUsed.insert(config.ImageSetIndex);
    }
    EXPECT_LE(BoardArea::TileCount(catalogue.LevelDatas[0]->BoardConfig.Height), 16);
    EXPECT_EQ(firstUse[RotateLogic::None], 1u);
    // Each rule arrives after the one before it, with room to learn it in between.
    RotateLogic order[] = {RotateLogic::None,  RotateLogic::Left, RotateLogic::Up,
                           RotateLogic::Right, RotateLogic::Down, RotateLogic::Around};
    for (int k = 1; k < 6; ++k) {
        // Checked before the indexing below, which would insert a 0 for an absent rule and compare
        // against that.
        ASSERT_TRUE(firstUse.contains(order[k])) << "rule " << k << " is never used";
        // If one rule first appears on level 30, the next may come on level 40 at the earliest.
        EXPECT_GE(firstUse[order[k]], firstUse[order[k - 1]] + 10) << "rule " << k;
    }
    EXPECT_GE(firstBomb, 8u);
    EXPECT_LE(firstBomb, 12u);

    auto sets = pairpath::ImageSetManifest::LoadPackaged();
    // The reverse of the lookup in the first test: there every level needs a packaged set, here
    // every packaged set needs a level.
    for (const auto& set : sets) {
        EXPECT_TRUE(setsUsed.contains(set->Index)) << "set " << set->Name() << " unused";
    }
}

TEST_F(PackagedContentTest, EveryPictureOfEverySetIsPackaged) {
    for (const auto& set : pairpath::ImageSetManifest::LoadPackaged()) {
        EXPECT_GE(set->PictureCount(), 24u) << set->Name();
        for (const auto& name : set->PictureNames()) {
            EXPECT_TRUE(engine::Resources::PicturePath(name).has_value()) << name;
        }
    }
}

TEST_F(PackagedContentTest, RewardsGiveThreeStarsAtRisingThresholds) {
    auto text = engine::Resources::LoadText("rewards");
    ASSERT_TRUE(text);
    auto file = engine::Json::FromJson<pairpath::DifficultyDatas>(*text);
    for (const auto& entry : file.Difficulties) {
        SCOPED_TRACE("height " + std::to_string(entry.Height));
        // Starting at -1 lets a first threshold of 0 pass the strict comparison. After that 30,
        // 60, 90 passes, while a repeated 60 fails.
        int stars = 0, last = -1;
        for (const auto& reward : entry.Rewards) {
            if (reward.Type != pairpath::RewardType::Star) {
                continue;
            }
            stars += reward.Amount;
            EXPECT_GT(reward.TargetPercent, last);
            EXPECT_LE(reward.TargetPercent, 100);
            last = reward.TargetPercent;
        }
        // Amounts are summed rather than entries counted, and rewards of other types take no part
        // in the sum or the ordering.
        EXPECT_EQ(stars, 3);
        // Enough time to look at every tile once more than the progress scale counts it.
        EXPECT_GT(entry.Seconds, BoardArea::TileCount(entry.Height));
    }
}

TEST_F(PackagedContentTest, ThePackagedDatabaseHoldsEverySetWithTheExclusiveOnesOff) {
    // DataAssets is shared by the whole process, so it is cleared before the load and again at the
    // end to keep this test apart from what others load.
    Framework::Utility::DataAssets::Clear();
    auto& database = pairpath::ImageSetDatabase::Load();
    EXPECT_EQ(&database, &pairpath::ImageSetDatabase::Load()) << "one database for the run";
    ASSERT_EQ(database.ImageSets().size(), 14u);
    int exclusive = 0;
    for (const auto& set : database.ImageSets()) {
        exclusive += set->IsExclusive ? 1 : 0;
    }
    EXPECT_EQ(exclusive, 2);
    // The 14 sets less the 2 exclusive ones leave 12 switched on.
    EXPECT_EQ(database.GetActiveSetsCount(), 12);
    Framework::Utility::DataAssets::Clear();
}
