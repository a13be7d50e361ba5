// The game scene as a person plays it: a level won through taps opens and saves the next level and
// moves on to it, a level lost to the timer is continued from the time-up popup, the back button opens
// and closes the pause popup, and the top bar and every popup are drawn.
// Set PAIRPATH_SHOTS to a folder to keep the frames it draws as PNG files.
#include "app/GameSceneDirector.h"
#include "app/GameSceneFixture.h"
#include "board/BoardSocket.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace pairpath {
namespace {

class GameSceneTest : public GameSceneFixture {
protected:
    explicit GameSceneTest(bool draw = true) : GameSceneFixture({.Draw = draw}) {}

    // The time limit of the first level, from the packaged catalogue.
    static int FirstLevelSeconds() {
        const DifficultyData* difficulty = nullptr;
        EXPECT_TRUE(
            Catalogue().TryGetDifficultyData(Catalogue().LevelDatas.front()->BoardConfig, difficulty));
        return difficulty ? difficulty->Seconds : 0;
    }
    void PressBack() { PressKey(KeyCode::Escape); }
};

TEST_F(GameSceneTest, ALevelWonThroughTapsOpensTheNextLevelAndMovesOnToIt) {
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsPlaying());
    Shot("game-start.png");
    // The limit of 20 moves ends the loop even if the board never completes; the expectations
    // below then fail.
    for (int moves = 0; moves < 20 && !Board().Logic()->IsGameComplete(); ++moves) {
        const auto move = Board().Logic()->TryGetLongestMove();
        ASSERT_TRUE(move);
        TapAt(ScreenPoint(move->Start->rectTransform()));
        TapAt(ScreenPoint(move->Stop->rectTransform()));
        // Time passes before the board is asked for another move. Twenty moves take at least 24
        // seconds of the level's clock.
        engine.RunFor(1.2);
    }
    engine.RunFor(6); // the level-end screen fills its bar and shows its buttons
    EXPECT_TRUE(log.Contains("GameInterface: LevelCompleted(1)"));
    const auto& catalogue = *Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    // The list counts from zero, so index 1 is level 2, while the log lines count from one.
    EXPECT_FALSE(catalogue.LevelDatas[1]->IsLocked().Value());
    // Looks for an open level without stars directly followed by a locked one: level 2 has been
    // opened in the save and level 3 has not.
    EXPECT_NE(
        Prefs::GetString("GameDataSaveId").find(R"({"Stars":0,"Locked":false},{"Stars":0,"Locked":true})"),
        std::string::npos);
    auto* next = FindNamed("Next");
    ASSERT_NE(next, nullptr) << "the level-end screen shows its next button";
    // The callback is invoked directly, so this checks what the button does and not whether a tap
    // reaches it.
    next->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    engine.RunFrames(3);
    EXPECT_TRUE(player->IsPlaying()); // level 2 now
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(2)"));
}

TEST_F(GameSceneTest, AMatchDrawsItsLineAndItsStarsFlyToTheTopBar) {
    const auto move = Board().Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    const std::vector<BoardSocket*> path = move->Path;
    ASSERT_GE(path.size(), 2u);
    const Vector2 between = (ScreenPoint(*path[0]->transform()) + ScreenPoint(*path[1]->transform())) * 0.5f;
    const Color before = render->ReadScreenPixel(between);
    TapAt(ScreenPoint(move->Start->rectTransform()));
    TapAt(ScreenPoint(move->Stop->rectTransform()));
    engine.RunFrames(16);
    Shot("game-line.png");
    const Color onLine = render->ReadScreenPixel(between);
    EXPECT_GT(std::abs(onLine.r - before.r) + std::abs(onLine.g - before.g) + std::abs(onLine.b - before.b),
              0.3f)
        << "the line is drawn between the first two cells of its path";
    engine.RunFor(0.7);
    Shot("game-stars.png"); // the line fading, the stars on their way up to the counter // the stars on their
                            // way up to the counter
    engine.RunFor(3);
    EXPECT_EQ(IntValue(Framework::Utility::SharedValueNames::Stars).Value(), static_cast<int>(path.size()));
}

TEST_F(GameSceneTest, TheBackButtonAndThePauseButtonOpenThePausePopup) {
    PressBack();
    auto* pause = Popup(GameSceneDirector::PausePopup);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Paused);
    engine.RunFor(0.5);
    Shot("game-pause.png");
    // The card covers the middle of the page, the overlay dims the board around it.
    const Color card = render->ReadPixel(60, 480);
    EXPECT_LT(card.r, 0.3f);

    TapAt(ScreenPoint(*ButtonOn(pause, "Settings")->transform()));
    auto* settings = Popup(GameSceneDirector::SettingsPopup);
    EXPECT_TRUE(settings->IsShown());
    engine.RunFor(0.5);
    Shot("game-settings.png");
    // Each switch's strike-through crosses its own button, tilted on the caption's middle.
    for (const char* name : {"Sounds", "Music", "Timer"}) {
        auto& button = *ButtonOn(settings, name)->transform();
        const Rect face = RectTransformUtility::WorldBounds(button);
        const Rect line = RectTransformUtility::WorldBounds(
            button.gameObject()->Find("StrikeThrough")->Find("Line")->transform());
        EXPECT_TRUE(face.Contains(line.min()) && face.Contains(line.max())) << name;
        EXPECT_NEAR(line.center().y, face.center().y, 2) << name;
    }
    PressBack();
    engine.RunFor(0.5);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_TRUE(pause->IsShown());
    PressBack();
    engine.RunFor(0.5);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(GameSceneTest, TheContinuePopupsAreDrawnOverTheBoard) {
    player->AddSeconds(-player->Seconds() + 1);
    engine.RunFor(1.5);
    auto* timeUp = Popup(GameSceneDirector::TimeUpPopup);
    ASSERT_TRUE(timeUp->IsShown());
    engine.RunFor(0.5);
    Shot("game-timeup.png");
    EXPECT_NE(timeUp->Content()->Find("Card")->Find("Message")->GetComponent<Text>()->text.find(
                  std::to_string(FirstLevelSeconds() / 2)),
              std::string::npos);
    timeUp->Hide(true);
    sdk::PopupRegistry::Show(GameSceneDirector::BombPopup);
    engine.RunFor(0.5);
    Shot("game-bomb.png");
    EXPECT_TRUE(Popup(GameSceneDirector::BombPopup)->IsShown());
    // Each message goes on from its title and does not say it again.
    for (const char* name : {GameSceneDirector::TimeUpPopup, GameSceneDirector::BombPopup}) {
        const GameObject* card = Popup(name)->Content()->Find("Card");
        const std::string& title = card->Find("Title")->GetComponent<Text>()->text;
        const std::string& message = card->Find("Message")->GetComponent<Text>()->text;
        EXPECT_FALSE(message.empty()) << name;
        EXPECT_EQ(message.find(title), std::string::npos) << name << ": " << message;
    }
}

class GameScenePlayTest : public GameSceneTest {
protected:
    // Builds no renderer, so tests on this fixture can run a whole time limit without drawing but
    // cannot read pixels.
    GameScenePlayTest() : GameSceneTest(false) {}
};

TEST_F(GameScenePlayTest, ALevelLostToTheTimerIsContinuedOnTheSameBoard) {
    ASSERT_TRUE(player->IsPlaying());
    engine.RunFor(FirstLevelSeconds() + 2);
    auto* timeUp = Popup(GameSceneDirector::TimeUpPopup);
    ASSERT_NE(timeUp, nullptr);
    EXPECT_TRUE(timeUp->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
    const BoardItem* tile = Board().Elements()->At(1, 1)->Child();

    ButtonOn(timeUp, "Ok")->onClick.Invoke();
    engine.RunFor(0.5);
    EXPECT_FALSE(timeUp->IsShown());
    EXPECT_TRUE(player->IsPlaying());
    const int extra = FirstLevelSeconds() / 2; // a continue gives half the level's time
    EXPECT_EQ(player->Seconds(), extra);
    EXPECT_EQ(Board().Elements()->At(1, 1)->Child(), tile);
    engine.RunFor(1.05);
    EXPECT_EQ(player->Seconds(), extra - 1);
}

} // namespace
} // namespace pairpath
