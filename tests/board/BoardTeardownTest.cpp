// The board, its line drawers and its stars destroyed in the middle of each of their waits: the waiting
// work goes with them, nothing reaches into a destroyed component, and a game that was about to end is not
// reported as completed.
#include "board/BoardFixture.h"
#include "board/StarBehaviour.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace pairpath::testing {
namespace {

class BoardTeardownTest;

struct TeardownCase {
    const char* Name;
    // Starts the work and runs it to the wait in which the board is destroyed; returns the task if the
    // work is one the test holds.
    std::function<std::optional<engine::Task<>>(BoardTeardownTest&)> Begin;

    friend std::ostream& operator<<(std::ostream& out, const TeardownCase& c) { return out << c.Name; }
};

class BoardTeardownTest : public BoardFixture, public ::testing::WithParamInterface<TeardownCase> {
public:
    using BoardFixture::board;
    using BoardFixture::Build;
    using BoardFixture::Count;
    using BoardFixture::counts;
    using BoardFixture::Draw;
    using BoardFixture::Frames;
    using BoardFixture::Pictures;
    using BoardFixture::Seconds;
    using BoardFixture::Tap;

    // The last pair of the board, far enough apart that its line takes a few frames.
    void LastPair() {
        Build(3, 5);
        Draw({".....", "a...a", "....."});
    }
};

TEST_P(BoardTeardownTest, DestroyingTheBoardMidWaitEndsItsWorkQuietly) {
    int completed = Count(board->GameCompleted);
    auto task = GetParam().Begin(*this);
    int shuffles = 0; // building the board shuffled already
    board->DoTheShuffling.Add([&shuffles] {
        ++shuffles;
        return true;
    });
    engine::Destroy(board->gameObject());
    Seconds(5);
    EXPECT_EQ(counts[completed], 0);
    EXPECT_EQ(shuffles, 0);
    EXPECT_FALSE(log.Contains("Game completed!"));
    EXPECT_FALSE(log.Contains("Exception"));
    if (task) {
        EXPECT_TRUE(task->IsCanceled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, BoardTeardownTest,
    ::testing::Values(
        TeardownCase{"WhileTheLineGrows",
                     [](BoardTeardownTest& f) -> std::optional<engine::Task<>> {
                         f.LastPair();
                         f.Tap(1, 2);
                         f.Tap(5, 2);
                         f.Frames(2);
                         EXPECT_FALSE(f.board->CanInteract());
                         return std::nullopt;
                     }},
        TeardownCase{"WhileTheStarsFly",
                     [](BoardTeardownTest& f) -> std::optional<engine::Task<>> {
                         f.LastPair();
                         int correct = f.Count(f.board->OnCorrectConnection);
                         f.Tap(1, 2);
                         f.Tap(5, 2);
                         for (int frames = 0; f.counts[correct] == 0 && frames < 120; ++frames) {
                             f.Frames(1);
                         }
                         EXPECT_EQ(f.counts[correct], 1);
                         f.Seconds(0.8); // popped in; the first stars are on their way
                         return std::nullopt;
                     }},
        TeardownCase{"WhileAShiftSlides",
                     [](BoardTeardownTest& f) -> std::optional<engine::Task<>> {
                         f.Build(4, 4);
                         // Nothing but the corner pairs match, which needs three turns: a reshuffle is due
                         // once the tiles have slid.
                         f.Draw({"bcde", "fghi", "jklm", "enob"});
                         auto shift = f.board->MoveDirectionAsync(BoardBehaviour::Direction::Left);
                         f.Seconds(0.1);
                         return shift;
                     }},
        TeardownCase{"WhileItPlaysByItself",
                     [](BoardTeardownTest& f) -> std::optional<engine::Task<>> {
                         f.Build(4, 6);
                         f.board->SetSpriteOptions(BoardTeardownTest::Pictures(6), false, false, true);
                         auto play = f.board->TestAsync(engine::CancellationToken::None());
                         f.Seconds(0.5);
                         return play;
                     }},
        TeardownCase{"WhileAHintPulses",
                     [](BoardTeardownTest& f) -> std::optional<engine::Task<>> {
                         f.LastPair();
                         auto hint = f.board->ShowHintAsync(); // finishes at once; the pulse runs on
                         EXPECT_TRUE(hint.IsCompleted());
                         f.Seconds(0.1);
                         return std::nullopt;
                     }}),
    [](const ::testing::TestParamInfo<TeardownCase>& param) { return param.param.Name; });

class StarTeardownTest : public BoardFixture {
protected:
    StarBehaviour* MakeStar() {
        auto* star = engine::GameObject::Create("Star", effects)->AddComponent<StarBehaviour>();
        star->Configure({&stars, &level});
        return star;
    }
};

TEST_F(StarTeardownTest, AStarDestroyedWhilePoppingInOrFlyingNeitherCountsNorFinishes) {
    StarBehaviour* flying = MakeStar();
    Seconds(0.7);
    auto flight = flying->CompleteAsync(&counter->transform(), {});
    StarBehaviour* popping = MakeStar();
    auto popIn = popping->CompleteAnimationAsync({});
    Seconds(0.1);
    engine::Destroy(popping->gameObject());
    engine::Destroy(flying->gameObject());
    Seconds(2);
    EXPECT_TRUE(popIn.IsCanceled());
    EXPECT_TRUE(flight.IsCanceled());
    EXPECT_EQ(stars.Value(), 0);
}

} // namespace
} // namespace pairpath::testing
