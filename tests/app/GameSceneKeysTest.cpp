// A level of the joined game scene played with the keyboard only: the arrows walk the board's cursor to
// each tile of a pair and Enter taps it, the won level's screen takes Enter on its next button; H, S
// and P press the hint, shuffle and pause buttons with their costs and messages, not while a popup is
// open, and D does nothing where the defuser button is hidden.
#include "app/GameSceneDirector.h"
#include "app/GameSceneFixture.h"
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardKeyboardCursor.h"
#include "board/BoardSocket.h"
#include "engine/ui/EventSystem.h"
#include "play/DisplayRewardBehaviour.h"

using namespace engine;

namespace pairpath {
namespace {

class GameSceneKeysTest : public GameSceneFixture {
protected:
    // Level 2: the first level gives its hints back, this one spends them.
    GameSceneKeysTest() : GameSceneFixture({.Draw = false, .Level = 1}) {
        cursor = FindObjectOfType<BoardKeyboardCursor>();
    }

    // Walks the cursor to the cell by arrows (it wraps round the board's edges) and presses Enter.
    void TapByKeys(GridPoint cell) {
        if (!cursor->Visible()) {
            PressKey(KeyCode::RightArrow); // the first key only shows the cursor
        }
        while (cursor->Cursor().X != cell.X) {
            PressKey(cursor->Cursor().X < cell.X ? KeyCode::RightArrow : KeyCode::LeftArrow);
        }
        while (cursor->Cursor().Y != cell.Y) {
            PressKey(cursor->Cursor().Y < cell.Y ? KeyCode::DownArrow : KeyCode::UpArrow);
        }
        PressKey(KeyCode::Return);
    }
    int Value(std::string_view name) { return IntValue(name).Value(); }
    // The pictures on the board, cell by cell.
    std::vector<int> Identifiers() const {
        std::vector<int> ids;
        const BoardGrid& grid = *Board().Elements();
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                const BoardItem* tile = grid.At(x, y)->Child();
                ids.push_back(tile && tile->Identifier() ? *tile->Identifier() : -1);
            }
        }
        return ids;
    }

    BoardKeyboardCursor* cursor = nullptr;
};

TEST_F(GameSceneKeysTest, AWholeLevelIsPlayedAndLeftByKeysAlone) {
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(player->IsPlaying());
    for (int moves = 0; moves < 40 && !Board().Logic()->IsGameComplete(); ++moves) {
        const auto move = Board().Logic()->TryGetLongestMove();
        ASSERT_TRUE(move);
        TapByKeys(move->Start->Point);
        TapByKeys(move->Stop->Point);
        engine.RunFor(1.2);
    }
    ASSERT_TRUE(Board().Logic()->IsGameComplete());
    engine.RunFor(4); // the screen's buttons have popped in
    ASSERT_NE(FindObjectOfType<DisplayRewardBehaviour>(), nullptr) << "the level-end screen is up";
    EXPECT_FALSE(cursor->enabled()) << "the arrows and Enter belong to the screen's buttons now";
    EXPECT_TRUE(EventSystem::current()->focusVisible()) << "the focus on its next button is outlined";
    PressKey(KeyCode::Return); // its next button has the focus
    engine.RunFrames(3);
    EXPECT_EQ(FindObjectOfType<DisplayRewardBehaviour>(), nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Value(Framework::Utility::SharedValueNames::SelectedLevelIndex), 2);
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(3)"));
    EXPECT_TRUE(cursor->enabled());
}

// A popup that opens over the board while it is played by keys takes the focus, outlined, so Enter
// answers it; after a tap on the board it waits for the pointer or a key, as before.
TEST_F(GameSceneKeysTest, APopupOverTheBoardPlayedByKeysTakesTheFocus) {
    auto* events = EventSystem::current();
    auto* timeUp = Popup(GameSceneDirector::TimeUpPopup);
    PressKey(KeyCode::RightArrow); // the board's cursor shows
    player->AddSeconds(-player->Seconds() + 1);
    engine.RunFor(1.5);
    ASSERT_TRUE(timeUp->IsShown());
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Ok");
    EXPECT_TRUE(events->focusVisible());
    PressKey(KeyCode::Return);
    engine.RunFor(0.5);
    EXPECT_FALSE(timeUp->IsShown());
    EXPECT_TRUE(player->IsPlaying()) << "the offer was taken";

    TapAt(ScreenPoint(*Board().Elements()->At(0, 0)->transform()));
    player->AddSeconds(-player->Seconds() + 1);
    engine.RunFor(1.5);
    ASSERT_TRUE(timeUp->IsShown());
    EXPECT_FALSE(events->focusVisible()) << "a pointer player sees no outline";
}

TEST_F(GameSceneKeysTest, LetterKeysPressTheLevelsButtonsOnlyWhileItIsPlayed) {
    using Names = Framework::Utility::SharedValueNames;
    const int hints = Value(Names::Hints), shuffles = Value(Names::Shuffles);
    PressKey(Letter('h'));
    EXPECT_EQ(Value(Names::Hints), hints - 1);
    PressKey(Letter('s'));
    EXPECT_EQ(Value(Names::Shuffles), shuffles - 1);
    PressKey(Letter('d')); // level 2 has no defuser button
    EXPECT_TRUE(player->IsPlaying());

    PressKey(Letter('p'));
    auto* pause = Popup(GameSceneDirector::PausePopup);
    ASSERT_TRUE(pause && pause->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Paused);
    PressKey(Letter('h')); // behind a popup the keys do nothing
    PressKey(Letter('s'));
    EXPECT_EQ(Value(Names::Hints), hints - 1);
    EXPECT_EQ(Value(Names::Shuffles), shuffles - 1);
    PressKey(KeyCode::Escape);
    engine.RunFor(0.5);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(GameSceneKeysTest, TabWalksToTheButtonsBesideTheBoardAndAnArrowComesBack) {
    auto selectedTiles = [this] {
        int selected = 0;
        for (BoardItem* tile : Board().IterateItems()) {
            selected += tile->IsSelected() ? 1 : 0;
        }
        return selected;
    };
    PressKey(KeyCode::RightArrow); // the cursor shows on the first tile
    PressKey(KeyCode::Tab);        // the focus goes to the first button, the pause button at the top
    auto* events = EventSystem::current();
    ASSERT_TRUE(events->focusVisible());
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "PauseButton");
    PressKey(KeyCode::Return);
    EXPECT_TRUE(Popup(GameSceneDirector::PausePopup)->IsShown());
    EXPECT_EQ(selectedTiles(), 0) << "the press went to the button, not to the tile under the cursor";
    PressKey(KeyCode::Escape);
    engine.RunFor(0.5);
    ASSERT_TRUE(player->IsPlaying());

    PressKey(KeyCode::LeftArrow); // back on the board
    EXPECT_FALSE(events->focusVisible());
    PressKey(KeyCode::Return);
    EXPECT_EQ(selectedTiles(), 1);
    EXPECT_FALSE(Popup(GameSceneDirector::PausePopup)->IsShown());
}

TEST_F(GameSceneKeysTest, WithNoShufflesLeftTheShuffleButtonSaysSoAndDealsNothing) {
    using Names = Framework::Utility::SharedValueNames;
    IntValue(Names::Shuffles).SetValue(0);
    const std::vector<int> before = Identifiers();
    PressKey(Letter('s'));
    engine.RunFor(0.5);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No shuffles left"});
    EXPECT_EQ(Value(Names::Shuffles), 0);
    EXPECT_EQ(Identifiers(), before);
    engine.RunFor(4);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace pairpath
