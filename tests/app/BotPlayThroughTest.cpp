// The board plays itself through every level of the packaged catalogue, with each level's height, bombs
// and shifting rule: it clears the board or a bomb ends it, and nothing on the way throws. Under the
// sanitizers (scripts/test --sanitize) this is the play-through that must stay free of reports.
#include "app/BoardScene.h"
#include "board/BombBoardItem.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/math/Random.h"
#include "engine/storage/Resources.h"
#include "levels/GameData.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace pairpath {
namespace {

enum class Outcome { Cleared, Exploded, Stalled };

// One level in an engine of its own: the board is dealt, T starts it playing by itself, and the run ends
// at the first clear or explosion, or when the stars stop rising for ten seconds of play (the board found no
// move left).
Outcome PlayLevel(const BoardConfig& level, engine::LogCapture& log) {
    log.Clear();
    engine::Engine engine;
    engine::InputEvents::Clear();
    engine::Random::InitState(11);
    RegisterBoardScene(engine, {level.Height, level.BombCardCount, level.Movement, level.ImageSetIndex});
    engine.LoadScene("board");
    engine.RunFrames(50);
    auto* sandbox = engine::FindObjectOfType<BoardSandbox>();
    bool exploded = false;
    for (BoardItem* item : sandbox->Board()->IterateItems()) {
        if (auto* bomb = dynamic_cast<BombBoardItem*>(item)) {
            bomb->Exploded.Add([&exploded] { exploded = true; });
        }
    }
    engine::InputEvent key;
    key.Type = engine::InputEventType::KeyDown;
    key.Key = static_cast<engine::KeyCode>('t');
    engine::InputEvents::Push(key);
    engine.RunFrames(1);
    key.Type = engine::InputEventType::KeyUp;
    engine::InputEvents::Push(key);
    int stars = -1;
    double still = 0;
    for (double played = 0; played < 600; played += 0.5) {
        engine.RunFor(0.5, 1.0 / 30);
        if (log.Contains("Game completed!")) {
            return Outcome::Cleared;
        }
        if (exploded) {
            return Outcome::Exploded;
        }
        still = sandbox->Stars.Value() == stars ? still + 0.5 : 0;
        stars = sandbox->Stars.Value();
        if (still >= 10) {
            break;
        }
    }
    return Outcome::Stalled;
}

TEST(BotPlayThrough, EveryLevelPlaysToItsEndWithoutAFault) {
    engine::Resources::Initialize();
    auto levels = engine::Resources::LoadText("levels");
    auto rewards = engine::Resources::LoadText("rewards");
    ASSERT_TRUE(levels && rewards);
    GameData catalogue(*levels, *rewards);
    engine::LogCapture log;
    int cleared = 0;
    int exploded = 0;
    std::string stalled;
    for (const auto& level : catalogue.LevelDatas) {
        SCOPED_TRACE("level " + level->DisplayName());
        switch (PlayLevel(level->BoardConfig, log)) {
        case Outcome::Cleared:
            ++cleared;
            break;
        case Outcome::Exploded:
            ++exploded;
            break;
        case Outcome::Stalled:
            stalled += " " + level->DisplayName();
            break;
        }
        EXPECT_FALSE(log.Contains("Exception"));
    }
    std::printf("%zu levels: %d cleared, %d ended by a bomb, stalled:%s\n", catalogue.LevelDatas.size(),
                cleared, exploded, stalled.empty() ? " none" : stalled.c_str());
    EXPECT_GT(cleared, static_cast<int>(catalogue.LevelDatas.size()) / 2);
    // A board without a move deals itself anew, so play never just stops.
    EXPECT_TRUE(stalled.empty()) << "stalled:" << stalled;
}

} // namespace
} // namespace pairpath
