/*
 * Checks the timed parts of the board: the bomb's countdown with its explosion and idle animation,
 * the line drawn between matched tiles, and the stars that fly to the counter. Each test starts an
 * effect, advances the clock with Seconds or Frames and looks at the state just before and just
 * after the moment something is due. Times such as 30.05 therefore lie slightly past a whole
 * second, so that the tick of that second has happened. Events are counted through Count, which
 * returns an index into counts.
 */
#include "board/BoardFixture.h"
#include "board/BoardLineDrawer.h"
#include "board/BombAnimation.h"
#include "board/BombExplosion.h"
#include "board/StarBehaviour.h"
#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILineRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pairpath::testing {
namespace {

using GameState = BombBoardItem::GameState;

class BombTest : public BoardFixture {
protected:
    // A board with one bomb; the bomb's left or right neighbour gets the bomb's identifier, every other
    // tile a pair of its own, so the two can be matched.
    void BuildWithBomb() {
        BuildWithBombAt(3, 4);
        Draw({"aabb", "ccdd", "eeff"});
        const GridPoint at = BombCell();
        // The letters pair columns 1 with 2 and 3 with 4. A bomb in column 3 thus has its partner
        // in column 4, and one in column 2 has it in column 1.
        partner = at.X % 2 == 1 ? GridPoint{at.X + 1, at.Y} : GridPoint{at.X - 1, at.Y};
    }
    // A board of the given size whose one bomb is the fixture's bomb, its explosions counted.
    void BuildWithBombAt(int height, int columns) {
        Build(height, columns, 1);
        // The bomb's cell is not known in advance, so the bomb is found by its type.
        for (BoardItem* item : board->IterateItems()) {
            if (auto* b = dynamic_cast<BombBoardItem*>(item)) {
                bomb = b;
            }
        }
        ASSERT_NE(bomb, nullptr);
        exploded = Count(bomb->Exploded);
    }
    GridPoint BombCell() const { return bomb->gameObject()->parent()->GetComponent<BoardSocket>()->Point; }
    float Fill() const { return bomb->gameObject()->Find("Fill")->GetComponent<engine::Image>()->fillAmount; }
    bool FillShown() const { return bomb->gameObject()->Find("Fill")->activeSelf(); }

    BombBoardItem* bomb = nullptr;
    GridPoint partner;
    // The index of the counter, not the number of explosions, which is counts[exploded].
    int exploded = 0;
};

TEST_F(BombTest, ExplodesOnceSixtyTicksAfterItWasMade) {
    BuildWithBomb();
    EXPECT_EQ(bomb->SecondsToExplode(), 60);
    EXPECT_EQ(bomb->transform()->localScale, engine::Vector3::One()); // no pop-in
    Seconds(30.05);
    EXPECT_EQ(bomb->SecondsToExplode(), 30);
    // 30 of 60 seconds are left, so half of the picture is filled.
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    // 59.55 seconds have passed: the last tick is still to come.
    Seconds(29.5);
    EXPECT_EQ(counts[exploded], 0);
    Seconds(1);
    EXPECT_EQ(counts[exploded], 1);
    EXPECT_EQ(bomb->SecondsToExplode(), 0);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // Long enough to show that the countdown neither repeats the explosion nor starts again.
    Seconds(10);
    EXPECT_EQ(counts[exploded], 1);
}

TEST_F(BombTest, ExplosionFlashesOverTheBoardAtOnceAndGoes) {
    BuildWithBomb();
    auto* explosion = bomb->gameObject()->AddComponent<BombExplosion>();
    Seconds(59.95);
    EXPECT_EQ(explosion->Effect(), nullptr);
    Seconds(0.1);
    ASSERT_EQ(counts[exploded], 1);
    auto* effect = explosion->Effect();
    ASSERT_NE(effect, nullptr);
    // Over the board, centred on the tile.
    EXPECT_EQ(effect->parent(), area);
    EXPECT_EQ(effect->GetSiblingIndex(), cells->GetSiblingIndex() + 1);
    // Only x and y are compared, so a difference in depth does not matter.
    EXPECT_LT(
        engine::Vector2::Distance(effect->transform().position().XY(), bomb->transform()->position().XY()),
        1.0f);
    EXPECT_GT(effect->childCount(), 5); // the flash and its sparks
    Seconds(1);
    EXPECT_EQ(explosion->Effect(), nullptr);
}

TEST_F(BombTest, StandsStillWhileTheGameIsPausedOnly) {
    GameState state = GameState::Waiting;
    // The source is set on the class, not on one bomb. It reads the local variable by reference,
    // so each later assignment changes what the bomb sees.
    BombBoardItem::GameStateSource.Add([&state] { return state; });
    BuildWithBomb();
    Seconds(10.05);
    EXPECT_EQ(bomb->SecondsToExplode(), 50); // counts while waiting too
    state = GameState::Paused;
    const float fill = Fill();
    Seconds(20);
    EXPECT_EQ(bomb->SecondsToExplode(), 50);
    EXPECT_FLOAT_EQ(Fill(), fill);
    state = GameState::Playing;
    // Counting goes on from 50 to 45; the 20 paused seconds are not made up.
    Seconds(5);
    EXPECT_EQ(bomb->SecondsToExplode(), 45);
}

TEST_F(BombTest, AMatchedBombStopsAndCountsOnFromThereAfterAReset) {
    BuildWithBomb();
    Seconds(55.05);
    ASSERT_EQ(bomb->SecondsToExplode(), 5);
    const GridPoint at = BombCell();
    Tap(at.X, at.Y);
    Tap(partner.X, partner.Y);
    ASSERT_TRUE(bomb->IsFree());
    // Far more than the 5 seconds left, so a countdown that still ran would have exploded.
    Seconds(60);
    EXPECT_EQ(bomb->SecondsToExplode(), 5);
    EXPECT_EQ(counts[exploded], 0);
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(bomb->transform()->localEulerAngles, engine::Vector3::Zero());

    board->ResetGame();
    EXPECT_TRUE(FillShown());
    // The reset brings the bomb back with its 5 seconds, not with 60: four ticks leave 1 and the
    // next one explodes it.
    Seconds(4.05);
    EXPECT_EQ(bomb->SecondsToExplode(), 1);
    Seconds(1);
    EXPECT_EQ(counts[exploded], 1);
}

// Tapped second, the bomb is reached last by the line from its partner in the far corner; its countdown
// ends while the line still grows.
TEST_F(BombTest, ABombMatchedAsTheSecondTileNeverExplodesBeforeTheLineReachesIt) {
    BuildWithBombAt(6, 8);
    const GridPoint at = BombCell();
    // Picks the corner in the opposite half both ways: for a bomb at (2, 5) it is (8, 1). Its
    // column always differs from the bomb's, so the two letters never share a cell.
    const GridPoint corner{at.X <= 4 ? 8 : 1, at.Y <= 3 ? 6 : 1};
    std::vector<std::string> rows(6, std::string(8, '.'));
    rows[static_cast<std::size_t>(at.Y - 1)][static_cast<std::size_t>(at.X - 1)] = 'a';
    rows[static_cast<std::size_t>(corner.Y - 1)][static_cast<std::size_t>(corner.X - 1)] = 'a';
    Draw(rows);

    Seconds(58.05);
    ASSERT_EQ(bomb->SecondsToExplode(), 2);
    // Steps frame by frame to the very tick that leaves 1 second. The limit of 90 frames, 1.5
    // seconds, ends the loop if the countdown stands still.
    for (int frames = 0; bomb->SecondsToExplode() == 2 && frames < 90; ++frames) {
        Frames(1);
    }
    Seconds(0.95); // the last second is all but gone
    ASSERT_EQ(bomb->SecondsToExplode(), 1);
    Tap(corner.X, corner.Y);
    Tap(at.X, at.Y);
    ASSERT_TRUE(bomb->IsFree());
    Seconds(3);
    EXPECT_EQ(counts[exploded], 0);
    // The match itself stops the countdown, not the arrival of the line; otherwise the final tick
    // would have come while the line was growing.
    EXPECT_EQ(bomb->SecondsToExplode(), 1);
    EXPECT_FALSE(FillShown());
}

TEST_F(BombTest, DisablingStopsTheIdleAnimationAndStandsTheTileUpright) {
    BuildWithBomb();
    auto* animation = bomb->gameObject()->AddComponent<BombAnimation>();
    // Configured again so that the bomb gets the animation that was just added.
    bomb->ConfigureBomb({bomb->gameObject()->Find("Fill")->GetComponent<engine::Image>(), animation, 60});
    Seconds(0.2);
    EXPECT_TRUE(animation->IsPlaying());
    // Shows that the animation really tilts the tile, without which the upright check below would
    // prove nothing.
    EXPECT_NE(bomb->transform()->localEulerAngles.z, 0.0f);
    bomb->DisableBomb();
    EXPECT_FALSE(animation->IsPlaying());
    // An animation still running would have tilted the tile again by now.
    Seconds(0.2);
    EXPECT_EQ(bomb->transform()->localEulerAngles, engine::Vector3::Zero());
    EXPECT_FALSE(bomb->ShouldTick());
}

// Three cells in a row, 100 and 200 units apart, under a line in the same space.
class LineTest : public BoardFixture {
protected:
    LineTest() {
        for (float x : {0.0f, 100.0f, 300.0f}) {
            auto* cell = engine::GameObject::Create("Cell", effects);
            cell->transform().sizeDelta = {50, 50};
            cell->transform().SetAnchoredPosition({x, 0});
            path.push_back(cell->AddComponent<BoardSocket>());
        }
        auto* object = engine::GameObject::Create("Line", effects);
        line = object->AddComponent<engine::UILineRenderer>();
        drawer = object->AddComponent<BoardLineDrawer>();
        drawer->Configure({line});
        Frames(1);
    }

    std::vector<engine::Ref<BoardSocket>> path;
    engine::UILineRenderer* line = nullptr;
    BoardLineDrawer* drawer = nullptr;
};

TEST_F(LineTest, TheHeadTravelsAtFourThousandUnitsASecondAndReportsEachCell) {
    const std::uint64_t start = engine::Time::frameCount();
    std::vector<std::uint64_t> reached;
    // A Ref turns false once its object is destroyed, which lets the end of the line be checked.
    engine::Ref<engine::GameObject> object = drawer->gameObject();
    auto drawing = drawer->DrawPathAsync(path, engine::Color{1, 0, 0, 1}, [&](BoardSocket& cell) {
        reached.push_back(engine::Time::frameCount() - start);
        EXPECT_EQ(&cell, path[reached.size() - 1].Get());
    });
    // The first cell at once, and the head one step (4000 / 60 units) along before the next frame.
    ASSERT_EQ(reached.size(), 1U);
    EXPECT_EQ(line->points.size(), 2U);
    EXPECT_NEAR(line->points.back().x, 4000.0f / 60, 0.01f);
    Frames(1);
    // A second full step would reach 133.3, but the head stops at the cell, so the line turns
    // exactly there.
    EXPECT_NEAR(line->points.back().x, 100.0f, 0.01f);
    Frames(1);
    EXPECT_EQ(reached.size(), 2U);
    EXPECT_NEAR(line->points.back().x, 100.0f + 4000.0f / 60, 0.01f);
    // The head stands at 166.7 after frame 2, at 233.3 after frame 3 and at 300 after frame 4;
    // frame 5 reports the last cell.
    Frames(3);
    ASSERT_TRUE(drawing.IsCompleted());
    // 100 units take two frames, 200 units three; each cell counts the frame after the head got there.
    EXPECT_EQ(reached, (std::vector<std::uint64_t>{0, 2, 5}));
    EXPECT_EQ(line->points, (std::vector<engine::Vector2>{{0, 0}, {100, 0}, {300, 0}}));
    // Still fading in (0.3 seconds from transparent).
    EXPECT_GT(line->color.a, 0.0f);
    EXPECT_LT(line->color.a, 1.0f);
    EXPECT_EQ(line->color.r, 1.0f);

    // It waits half a second, fades for 0.3 seconds and is gone.
    Seconds(0.45);
    // About 0.53 seconds after the start the fade-in is over, while the half-second wait, which
    // began when the line was complete, still runs.
    EXPECT_FLOAT_EQ(line->color.a, 1.0f);
    Seconds(0.2);
    EXPECT_LT(line->color.a, 1.0f);
    EXPECT_TRUE(object);
    Seconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LineTest, ALineDestroyedWhileGrowingStopsReportingCells) {
    int reached = 0;
    auto drawing = drawer->DrawPathAsync(path, engine::Color::White(), [&](BoardSocket&) { ++reached; });
    engine::Destroy(drawer->gameObject());
    Frames(10);
    EXPECT_TRUE(drawing.IsCompleted());
    // The one report is that of the first cell, made inside the call before the line was
    // destroyed.
    EXPECT_EQ(reached, 1);
}

class StarTest : public BoardFixture {
protected:
    StarBehaviour* MakeStar(engine::Vector2 at) {
        auto* object = engine::GameObject::Create("Star", effects);
        object->transform().SetAnchoredPosition(at);
        auto* star = object->AddComponent<StarBehaviour>();
        star->Configure({&stars, &level});
        return star;
    }
};

TEST_F(StarTest, PopsInThenFliesToTheTargetAndCountsOnLanding) {
    StarBehaviour* star = MakeStar({100, 100});
    engine::Ref<StarBehaviour> ref = star;
    auto popIn = star->CompleteAnimationAsync({});
    Seconds(0.3);
    // The pop-in takes more than 0.3 and at most 0.65 seconds.
    EXPECT_FALSE(popIn.IsCompleted());
    Seconds(0.35);
    ASSERT_TRUE(popIn.IsCompleted());
    auto flight = star->CompleteAsync(&counter->transform(), {});
    Seconds(0.35);
    // The star counts on landing, not on departure.
    EXPECT_EQ(stars.Value(), 0);
    Seconds(0.4);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(stars.Value(), 1);
    EXPECT_FALSE(ref);
}

TEST_F(StarTest, ACancelledWaitNeitherCountsNorDestroysTheStar) {
    StarBehaviour* star = MakeStar({100, 100});
    engine::Ref<StarBehaviour> ref = star;
    Seconds(0.7);
    engine::CancellationTokenSource cancel;
    auto flight = star->CompleteAsync(&counter->transform(), cancel.Token());
    Seconds(0.2);
    // Cancelled 0.2 seconds into the flight, well before the star could land.
    cancel.Cancel();
    Seconds(1);
    EXPECT_TRUE(flight.IsCanceled());
    EXPECT_EQ(stars.Value(), 0);
    // The star outlives the cancelled flight, so removing it is left to whoever cancelled.
    EXPECT_TRUE(ref);
}

TEST_F(StarTest, CompletingAtOnceCountsAndDestroys) {
    StarBehaviour* star = MakeStar({0, 0});
    engine::Ref<StarBehaviour> ref = star;
    Frames(1);
    star->CompleteInstant();
    // The count rises within the call, whereas the star's removal is checked a frame later.
    EXPECT_EQ(stars.Value(), 1);
    Frames(1);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace pairpath::testing
