// The very first start in the joined game scene, as a new player meets it: the tutorial's board with
// every tile but the first pair dimmed, the hand on that pair and the rules panel up from the first
// step; the top bar says "Tutorial", not a level number, and the aid buttons are away. Played through by
// taps (the two steps whose pair can't be joined move on by themselves), it leads into level 1 with the
// timer on; the end button does the same after the sixth step.
#include "app/GameSceneDirector.h"
#include "app/GameSceneFixture.h"
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardKeyboardCursor.h"
#include "board/BoardSocket.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/values/ScriptableBoolValue.h"
#include "play/TutorialHijack.h"

#include <algorithm>

using namespace engine;

namespace pairpath {
namespace {

class GameSceneTutorialTest : public GameSceneFixture {
protected:
    explicit GameSceneTutorialTest(bool draw = true) : GameSceneFixture({.Draw = draw, .FirstStart = true}) {
        tutorial = FindObjectOfType<TutorialHijack>();
    }

    // The two tiles the current step asks for.
    std::vector<BoardItem*> StepTiles(int step) const {
        static const std::vector<int> steps{7, 5, 8, 6, 2, 1, 3, 1, 2, 4, 9, 0};
        std::vector<BoardItem*> tiles;
        for (auto& ref : tutorial->BoardItems()) {
            if (BoardItem* tile = ref.Get(); tile && !tile->IsFree() && tile->Identifier() == steps[step]) {
                tiles.push_back(tile);
            }
        }
        return tiles;
    }
    // Taps the step's pair; a pair that can't be joined moves the tutorial on after its delay.
    void PlayStep(int step) {
        const auto tiles = StepTiles(step);
        ASSERT_EQ(tiles.size(), 2u) << "step " << step;
        for (BoardItem* tile : tiles) {
            TapAt(ScreenPoint(*tile->transform()));
        }
        engine.RunFor(TutorialHijack::WRONG_DELAY + 0.5);
        ASSERT_EQ(tutorial->Progress(), step + 1);
    }
    static float Brightness(Color c) { return c.r + c.g + c.b; }
    bool TimerOn() const {
        return Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableBoolValue>(
                   Framework::Utility::SharedValueNames::TimerEnabled)
            ->Value();
    }

    TutorialHijack* tutorial = nullptr;
};

TEST_F(GameSceneTutorialTest, TheFirstStepShowsTheRulesTheHandAndOnlyItsPairLit) {
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(tutorial->Progress(), 0);
    Shot("game-tutorial-step0.png");

    auto* rules = FindNamed("TutorialTop");
    ASSERT_NE(rules, nullptr) << "the rules panel is up before the first tap";
    EXPECT_FLOAT_EQ(rules->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_NE(FindNamed("Hand"), nullptr);
    auto* title = FindNamed("TutorialTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Tutorial");
    for (const char* hidden : {"LevelNumber", "LevelCaption", "Stars", "Hint", "Shuffle", "Defuser"}) {
        EXPECT_EQ(FindNamed(hidden), nullptr) << hidden;
    }
    // The rules panel is drawn under the board, clear of its tiles and of the ring of free cells round
    // them (step 4 draws there); the top bar stays in view.
    const auto& panel = rules->transform();
    const auto& board = FindNamed("BoardArea")->transform();
    const auto firstTile = StepTiles(0).front();
    EXPECT_LT(ScreenPoint(panel, {0.5f, 1}).y, ScreenPoint(board, {0.5f, 0}).y);
    EXPECT_NE(FindNamed("PauseButton"), nullptr);

    // The lit pair stands out from every dimmed tile.
    const Vector2 offset{15, -15};
    const float lit = Brightness(render->ReadScreenPixel(ScreenPoint(*firstTile->transform()) + offset));
    const auto* other = tutorial->BoardItems().front().Get();
    const float dimmed = Brightness(render->ReadScreenPixel(ScreenPoint(*other->transform()) + offset));
    EXPECT_GT(lit, dimmed + 0.5f);
}

TEST_F(GameSceneTutorialTest, AnUnjoinablePairIsExplainedByItsPathAndAMessage) {
    ASSERT_NE(tutorial, nullptr);
    for (int step = 0; step < 4; ++step) {
        PlayStep(step);
    }
    for (BoardItem* tile : StepTiles(4)) {
        TapAt(ScreenPoint(*tile->transform()));
    }
    engine.RunFor(0.6);
    Shot("game-tutorial-wrong-path.png");
    int drawings = 0;
    for (auto& socket : tutorial->Sockets()) {
        for (const auto& child : socket->gameObject()->children()) {
            drawings += child->name() == "Drawing" ? 1 : 0;
        }
    }
    EXPECT_EQ(drawings, 7); // the three turns the line would need, and the cells between them
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Not these: the line between them would turn three times."});
    engine.RunFor(TutorialHijack::WRONG_DELAY);
    EXPECT_EQ(tutorial->Progress(), 5);
}

// Played through without drawing: the taps need the layout only.
class GameSceneTutorialPlayTest : public GameSceneTutorialTest {
protected:
    GameSceneTutorialPlayTest() : GameSceneTutorialTest(false) {}
};

// Played by keys, the tutorial's first arrow puts the cursor on the step's pair, the only tiles that can
// be tapped, and Enter there plays the step.
TEST_F(GameSceneTutorialPlayTest, TheFirstArrowFindsTheStepsPair) {
    ASSERT_NE(tutorial, nullptr);
    auto* cursor = FindObjectOfType<BoardKeyboardCursor>();
    ASSERT_NE(cursor, nullptr);
    PressKey(KeyCode::RightArrow);
    ASSERT_TRUE(cursor->Visible());
    const auto pair = StepTiles(0);
    ASSERT_EQ(pair.size(), 2u);
    const BoardItem* under = Board().Elements()->At(cursor->Cursor())->Child();
    EXPECT_TRUE(under == pair[0] || under == pair[1]) << "on the step's pair";
    PressKey(KeyCode::Return);
    EXPECT_TRUE(under->IsSelected()) << "Enter taps it";
}

// The tutorial's pause menu has no restart or home: its two buttons stand together on a shorter card,
// and a level's menu has all four again once the tutorial is over.
TEST_F(GameSceneTutorialPlayTest, ThePauseMenuClosesUpOverTheHiddenButtons) {
    ASSERT_NE(tutorial, nullptr);
    auto* pause = Popup(GameSceneDirector::PausePopup);
    auto top = [&](const char* name) { return -ButtonOn(pause, name)->transform()->anchoredPosition().y; };
    auto cardHeight = [&] { return pause->Content()->Find("Card")->transform().sizeDelta.y; };
    PressKey(Letter('p'));
    ASSERT_TRUE(pause->IsShown());
    EXPECT_FALSE(ButtonOn(pause, "Restart")->gameObject()->activeSelf());
    EXPECT_FALSE(ButtonOn(pause, "Home")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(top("Resume"), 200);
    EXPECT_FLOAT_EQ(top("Settings"), 370) << "right under Resume";
    EXPECT_FLOAT_EQ(cardHeight(), 590);
    PressKey(KeyCode::Escape);
    engine.RunFor(0.5);

    for (int step = 0; step < 6; ++step) {
        PlayStep(step);
    }
    engine.RunFor(0.5);
    ASSERT_TRUE(TapNamed("TutorialEnd"));
    engine.RunFor(1.5);
    ASSERT_TRUE(player->IsPlaying());
    PressKey(Letter('p'));
    ASSERT_TRUE(pause->IsShown());
    EXPECT_FLOAT_EQ(top("Restart"), 370);
    EXPECT_FLOAT_EQ(top("Settings"), 540);
    EXPECT_FLOAT_EQ(top("Home"), 710);
    EXPECT_FLOAT_EQ(cardHeight(), 930);
}

TEST_F(GameSceneTutorialPlayTest, TappedThroughToTheEndItStartsLevelOneWithTheTimer) {
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(TimerOn());
    for (int step = 0; step < 12; ++step) {
        PlayStep(step);
        if (step == 0) {
            EXPECT_EQ(FindNamed("Hand"), nullptr);
        }
        if (step == 4) {
            EXPECT_EQ(Messages(),
                      std::vector<std::string>{"Not these: the line between them would turn three times."});
        }
        if (step == 5) {
            EXPECT_NE(FindNamed("TutorialEnd"), nullptr);
            const auto said = Messages();
            EXPECT_NE(
                std::find(said.begin(), said.end(), "Well done! Finish the board or start the first level."),
                said.end());
        }
    }
    engine.RunFor(2.5); // the tutorial ends by itself after its last step
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(IntValue(Framework::Utility::SharedValueNames::SelectedLevelIndex).Value(), 0);
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(1)"));
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(FindNamed("TutorialTitle"), nullptr);
    EXPECT_EQ(FindNamed("TutorialTop"), nullptr);
    for (const char* shown : {"LevelNumber", "Stars", "Hint", "Shuffle", "Timer"}) {
        EXPECT_NE(FindNamed(shown), nullptr) << shown;
    }
    EXPECT_EQ(FindNamed("LevelNumber")->GetComponent<Text>()->text, "1");
}

TEST_F(GameSceneTutorialPlayTest, TheEndButtonAfterTheSixthStepStartsLevelOne) {
    ASSERT_NE(tutorial, nullptr);
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(FindNamed("TutorialEnd"), nullptr);
        PlayStep(step);
    }
    engine.RunFor(0.5);
    ASSERT_TRUE(TapNamed("TutorialEnd"));
    engine.RunFor(1.5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(1)"));
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(FindNamed("TutorialEnd"), nullptr);
}

} // namespace
} // namespace pairpath
