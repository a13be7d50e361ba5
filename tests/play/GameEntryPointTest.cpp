// The game scene's entry point: the start counted and saved, the choice between the tutorial, a level at
// once and the start screen, the interrupted level remembered across the background, and the free levels'
// hints (given back when spent, shown by themselves after every move).
#include "play/GameEntryPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/Prefs.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "play/PlayFixture.h"

namespace play_testing {
namespace {

using Framework::Utility::Currency;
using pairpath::GameEntryPoint;

// The entry point's own values, a base of the fixture so that they outlive its engine and scene as the
// game's data assets do.
struct EntryPointValues {
    Framework::Utility::ScriptableIntValue startups{0};
    Framework::Utility::ScriptableIntValue hints{5};
    Framework::Utility::ObservableValue<bool> showTimer{false};
};

class GameEntryPointTest : protected EntryPointValues, public PlayFixture {
protected:
    GameEntryPointTest() : currency({{&startups, Currency::StartupCounter}, {&hints, Currency::Hints}}, {}) {
        Framework::Utility::ServiceContainer::Instance()
            .AddService<Framework::Utility::ICurrencySystem<Currency>>(&currency);
    }

    // The entry point over the player, started as the scene's first frame starts it.
    GameEntryPoint& Open(std::vector<int> freeLevels = {0}) {
        MakePlayer();
        auto* object = engine::GameObject::Create("EntryPoint");
        object->SetActive(false);
        entry = object->AddComponent<GameEntryPoint>();
        entry->Configure({&startups, &hints, &showTimer, &selected, board, player, std::move(freeLevels)});
        entry->VeryFirstStartup.Add([this] { heard += "first "; });
        entry->StartGamePlaying.Add([this] {
            heard += "play ";
            player->Play();
        });
        entry->StartGame.Add([this] { heard += "start-screen "; });
        object->SetActive(true);
        Frames(1);
        return *entry;
    }
    // Whether a hint pulses some tile during the next `seconds`.
    bool HintWithin(double seconds) {
        for (double t = 0; t < seconds; t += FrameTime) {
            Frames(1);
            for (pairpath::BoardItem* item : board->IterateItems()) {
                if (!item->IsFree() && item->transform()->localScale.x < 0.97f) {
                    return true;
                }
            }
        }
        return false;
    }

    Framework::Utility::ScriptableCurrencySystem currency;
    GameEntryPoint* entry = nullptr;
    std::string heard;
};

TEST_F(GameEntryPointTest, TheVeryFirstStartGoesToTheTutorialWithoutHints) {
    MakeCatalogue({{4}, {4}});
    Open();
    EXPECT_EQ(heard, "first ");
    EXPECT_EQ(startups.Value(), 1);
    EXPECT_TRUE(showTimer.Value());
    EXPECT_NE(engine::Prefs::GetString("ScriptableCurrencySystemSaveId").find("[1,5]"), std::string::npos);
    player->Play(); // the tutorial's own board
    Frames(30);
    EXPECT_FALSE(HintWithin(8));
}

TEST_F(GameEntryPointTest, LaterStartsPlayAFreeLevelTheInterruptedLevelOrShowTheStartScreen) {
    struct Case {
        int Open;
        int PlayingGame; // -1: none stored
        std::string Heard;
        int Selected;
    };
    for (const Case& c : {Case{1, -1, "play ", 0}, Case{5, 3, "play ", 3}, Case{5, -1, "start-screen ", 0},
                          Case{5, 12, "play ", 4}}) {
        MakeCatalogue({{4}, {4}, {4}, {4}, {4}}, c.Open);
        startups.SetValue(1);
        selected.SetValue(0);
        heard.clear();
        engine::Prefs::DeleteKey("PlayingGame");
        if (c.PlayingGame >= 0) {
            engine::Prefs::SetInt("PlayingGame", c.PlayingGame);
        }
        Open();
        EXPECT_EQ(heard, c.Heard) << c.Open << " " << c.PlayingGame;
        EXPECT_EQ(selected.Value(), c.Selected) << c.Open << " " << c.PlayingGame;
        EXPECT_EQ(startups.Value(), 2);
        engine::DestroyImmediate(entry->gameObject());
        engine::DestroyImmediate(player->gameObject());
    }
    EXPECT_TRUE(
        log.Contains("The interrupted level 13 is not in the catalogue of 5 levels; resuming level 5"));
}

TEST_F(GameEntryPointTest, TheLevelInPlayIsRememberedOnlyWhileTheGameIsAway) {
    MakeCatalogue({{4}, {4}, {4}}, 3);
    startups.SetValue(1);
    selected.SetValue(2);
    Open({});
    EXPECT_EQ(heard, "start-screen ");
    player->Play();
    engine.SetApplicationPaused(true);
    EXPECT_EQ(engine::Prefs::GetInt("PlayingGame", -1), 2);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(engine::Prefs::HasKey("PlayingGame"));

    engine.Quit();
    EXPECT_EQ(engine::Prefs::GetInt("PlayingGame", -1), 2);
    player->Pause(); // a paused level is not resumed at the next start
    engine.Quit();
    EXPECT_FALSE(engine::Prefs::HasKey("PlayingGame"));
}

TEST_F(GameEntryPointTest, FreeLevelsGiveSpentHintsBackAndShowHintsByThemselves) {
    MakeCatalogue({{4}, {4}}, 1);
    startups.SetValue(1);
    Open({0});
    EXPECT_EQ(heard, "play ");
    hints.SetValue(4);
    EXPECT_EQ(hints.Value(), 5);
    hints.SetValue(6);
    EXPECT_EQ(hints.Value(), 6);
    hints.SetValue(5); // the reference stayed 5: nothing is given back
    EXPECT_EQ(hints.Value(), 5);

    Frames(30);
    EXPECT_TRUE(HintWithin(1.5)); // a second after the board started
    Frames(120);
    EXPECT_FALSE(HintWithin(3.0));
    EXPECT_TRUE(HintWithin(3.5)); // and again six seconds after the last

    // On a level that is not free hints are spent and never shown by themselves.
    player->StopPlaying();
    player->NextLevel();
    hints.SetValue(4);
    EXPECT_EQ(hints.Value(), 4);
    Frames(30);
    EXPECT_FALSE(HintWithin(8));
}

} // namespace
} // namespace play_testing
