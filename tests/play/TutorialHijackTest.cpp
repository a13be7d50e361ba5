// The tutorial on its scripted 4 × 5 board: only the step's two tiles take taps and the rest are dimmed,
// the hand points at the first pair, check marks fill, the two unjoinable pairs get their drawings and
// move on by themselves, the end button shows after the sixth step and starts level 1 with the timer on,
// and the whole script played by taps ends in level 1.
#include "play/TutorialHijack.h"

#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "levels/ImageSet.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

namespace pairpath {
namespace {

using engine::GameObject;

// The picture and the border are children of the root, so a test can find "Picture" below a tile
// and check it apart from the tile. The border starts disabled.
engine::Prefab PlainTile() {
    return {"Tile", [](GameObject& root) {
                root.transform().Stretch();
                auto* background = root.AddComponent<engine::Image>();
                auto* picture = GameObject::Create("Picture", &root)->AddComponent<engine::Image>();
                auto* border = GameObject::Create("Border", &root)->AddComponent<engine::Image>();
                border->SetEnabled(false);
                root.AddComponent<BoardItem>()->Configure({border, picture, background, 2});
            }};
}

engine::Prefab Drawing() {
    return {"Drawing", [](GameObject& root) { root.AddComponent<engine::Image>(); }};
}

class Tutorial : public play_testing::PlayFixture {
protected:
    Tutorial() : pictures(-1, "tutorial", true, engine::Color::FromRgb(0xFFEEDD), Pictures(10, 50)) {
        MakeCatalogue({{4}, {4}}, 1);
        MakePlayer();
        auto* ui = GameObject::Create("TutorialUI");
        top = GameObject::Create("Top", ui)->AddComponent<engine::CanvasGroup>();
        top->alpha = 0;
        top->gameObject()->SetActive(false);
        for (int i = 0; i < 12; ++i) {
            auto* check = GameObject::Create("Check", top->gameObject());
            check->SetActive(false);
            checkers.push_back(check);
        }
        auto* endPanel = GameObject::Create("EndPanel", ui);
        end = GameObject::Create("End", endPanel)->AddComponent<engine::Button>();
        endPanel->SetActive(false);
        hand = &GameObject::Create("Hand", ui)->transform();
        hand->gameObject()->SetActive(false);

        auto* object = GameObject::Create("Tutorial");
        object->SetActive(false);
        tutorial = object->AddComponent<TutorialHijack>();
        TutorialHijack::Setup setup;
        setup.Board = board;
        setup.Player = player;
        setup.TimerEnabled = &enableTimer;
        setup.SelectedLevel = &selected;
        setup.PictureSet = &pictures;
        setup.ItemTemplate = PlainTile();
        setup.TopUI = top;
        for (auto* check : checkers) {
            setup.Checkers.emplace_back(check);
        }
        setup.EndTutorial = end;
        setup.Hand = hand;
        setup.HandScaleMinMax = {1, 0.8f};
        // Two drawings for step 4 (cells 9 and 10 of the margin row), one for step 5.
        setup.Drawings = {{{{9, Drawing()}, {10, Drawing()}}}, {{{20, Drawing()}}}};
        tutorial->Configure(std::move(setup));
        object->SetActive(true);
        Frames(1);
    }
    std::vector<BoardItem*> Tiles(int identifier) const {
        std::vector<BoardItem*> tiles;
        for (auto& ref : tutorial->BoardItems()) {
            if (BoardItem* tile = ref.Get(); tile && !tile->IsFree() && tile->Identifier() == identifier) {
                tiles.push_back(tile);
            }
        }
        return tiles;
    }
    static void Tap(BoardItem* tile) {
        engine::PointerEventData data;
        tile->OnPointerDown(data);
    }
    // Taps the pair of the step and lets the line and the stars play.
    void TapPair(int identifier) {
        auto tiles = Tiles(identifier);
        ASSERT_EQ(tiles.size(), 2u) << "pair " << identifier;
        Tap(tiles[0]);
        Frames(1);
        Tap(tiles[1]);
        Seconds(1.5);
    }
    int Drawings() const {
        int count = 0;
        for (auto& socket : tutorial->Sockets()) {
            for (const auto& child : socket->gameObject()->children()) {
                count += child->name() == "Drawing" ? 1 : 0;
            }
        }
        return count;
    }
    std::size_t CellChildren() const {
        std::size_t count = 0;
        for (auto& socket : tutorial->Sockets()) {
            count += socket->gameObject()->children().size();
        }
        return count;
    }

    ImageSet pictures;
    engine::CanvasGroup* top = nullptr;
    std::vector<GameObject*> checkers;
    engine::Button* end = nullptr;
    engine::RectTransform* hand = nullptr;
    TutorialHijack* tutorial = nullptr;
};

TEST_F(Tutorial, StepZeroShowsTheFixedBoardWithOnlyItsPairTappableAndTheHandOnIt) {
    tutorial->EnableTutorial();
    EXPECT_FALSE(enableTimer.Value());
    EXPECT_EQ(selected.Value(), -1);
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
    ASSERT_EQ(tutorial->BoardItems().size(), 20u);
    EXPECT_EQ(Identifiers(), "0 4 5 6 8 1 5 7 3 1 2 0 7 9 4 3 6 8 2 9 ");
    EXPECT_EQ(tutorial->Sockets().size(), 42u); // 6 × 7 with the margin ring
    for (auto& ref : tutorial->BoardItems()) {
        BoardItem* tile = ref.Get();
        const bool current = tile->Identifier() == 7;
        EXPECT_EQ(tile->enabled(), current);
        // The picture below the tile is dimmed with it and keeps its own colour.
        auto* picture = tile->gameObject()->Find("Picture");
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*picture),
                        current ? 1.0f : TutorialHijack::DimmedAlpha);
        EXPECT_FLOAT_EQ(picture->GetComponent<engine::Image>()->color.a, 1);
    }
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    Seconds(0.25);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_NEAR(hand->position().x, Tiles(7)[0]->transform()->position().x, 1);

    // A dimmed tile takes no tap.
    Tap(Tiles(0)[0]);
    EXPECT_FALSE(Tiles(0)[0]->IsSelected());

    TapPair(7);
    EXPECT_EQ(tutorial->Progress(), 1);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_TRUE(checkers[0]->activeSelf());
    EXPECT_FALSE(checkers[1]->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(top->alpha, 1);
}

TEST_F(Tutorial, TheUnjoinablePairsGetTheirDrawingsAndMoveOnAfterTheDelay) {
    tutorial->EnableTutorial();
    // These four pairs can be joined, so each raises Progress by one and the counter, which starts
    // at 0, stands at 4 when the first unjoinable pair is due.
    for (int pair : {7, 5, 8, 6}) {
        TapPair(pair);
    }
    ASSERT_EQ(tutorial->Progress(), 4);
    TapPair(2); // would turn three times
    EXPECT_EQ(Drawings(), 2);
    // The pair stays on the board but is disabled, so it cannot be tapped again while its drawings
    // are shown.
    EXPECT_FALSE(Tiles(2)[0]->enabled());
    EXPECT_EQ(tutorial->Progress(), 4);
    // TapPair has already used 1.5 seconds, which is why Progress was still 4 above; one more
    // second makes 2.5 and passes the delay.
    Seconds(1.0); // two seconds after the wrong pair the tutorial moves on and takes them away
    EXPECT_EQ(tutorial->Progress(), 5);
    // The extra frame gives the removal of the drawings time to take effect before they are
    // counted.
    Frames(1);
    EXPECT_EQ(Drawings(), 0);
    EXPECT_TRUE(checkers[4]->activeSelf());

    TapPair(1);
    EXPECT_EQ(Drawings(), 1);
    Seconds(1.0);
    EXPECT_EQ(tutorial->Progress(), 6);
    EXPECT_TRUE(end->gameObject()->parent()->activeSelf());

    // Selected levels count from 0, so the value 0 expected below is level 1. The value was -1
    // during the tutorial.
    end->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(enableTimer.Value());
    EXPECT_EQ(selected.Value(), 0);
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
    EXPECT_FALSE(end->gameObject()->parent()->activeSelf());
    EXPECT_EQ(height.Value(), 4); // level 1's board
    EXPECT_GT(LiveTiles(), 0);
    // The top bar outlives the click and is switched off only some time later, so it needs its own
    // wait.
    Seconds(1.5);
    EXPECT_FALSE(top->gameObject()->activeSelf());
}

// A correct pair at the two explained steps, reported by the board as a hint or a line found by itself
// would: after a wrong pair it takes the drawings away and cancels the delayed advance; with no wrong pair
// before it there is nothing to take away, and every tile stays on the board.
TEST_F(Tutorial, ACorrectPairAtAnExplainedStepTakesAwayOnlyItsDrawings) {
    tutorial->EnableTutorial();
    for (int pair : {7, 5, 8, 6}) {
        TapPair(pair);
    }
    TapPair(2); // wrong: the drawings of step 4 appear; 1.5 s pass
    ASSERT_EQ(Drawings(), 2);
    board->OnCorrectConnection.Invoke();
    Frames(1);
    EXPECT_EQ(tutorial->Progress(), 5);
    EXPECT_EQ(Drawings(), 0);
    Seconds(1.5); // the advance the wrong pair scheduled was cancelled
    EXPECT_EQ(tutorial->Progress(), 5);

    const std::size_t cellChildren = CellChildren();
    board->OnCorrectConnection.Invoke(); // step 5 right at once: no drawings were placed
    Frames(1);
    EXPECT_EQ(tutorial->Progress(), 6);
    EXPECT_EQ(CellChildren(), cellChildren);
    for (auto& tile : tutorial->BoardItems()) {
        EXPECT_TRUE(tile);
    }
    EXPECT_TRUE(end->gameObject()->parent()->activeSelf());
}

TEST_F(Tutorial, TheWholeScriptPlayedByTapsLeadsIntoLevelOne) {
    tutorial->EnableTutorial();
    // The script has twelve entries for ten pairs, because 2 and 1 appear twice: first as
    // unjoinable pairs that stay on the board, then again once other tiles have gone and they can
    // be joined.
    for (int pair : {7, 5, 8, 6, 2, 1, 3, 1, 2, 4, 9, 0}) {
        const int before = tutorial->Progress();
        TapPair(pair);
        // Unchanged progress marks an unjoinable pair, whose step ends only by the delay. Waiting
        // the full WRONG_DELAY on top of TapPair's 1.5 seconds guarantees that the next pair's
        // tiles are enabled before they are tapped.
        if (tutorial->Progress() == before) {
            Seconds(TutorialHijack::WRONG_DELAY);
        }
    }
    EXPECT_EQ(tutorial->Progress(), 12);
    EXPECT_EQ(LiveTiles(), 0);
    // Clearing the tutorial board must not count as finishing an ordinary level, so the usual
    // completion message may not appear even though no tile is left.
    EXPECT_FALSE(log.Contains("Game completed!"));
    // No button is pressed here: after the last pair the tutorial starts level 1 by itself within
    // this wait.
    Seconds(2.1);
    EXPECT_EQ(selected.Value(), 0);
    EXPECT_TRUE(enableTimer.Value());
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
    EXPECT_EQ(height.Value(), 4);
    EXPECT_GT(LiveTiles(), 0);
}

} // namespace
} // namespace pairpath
