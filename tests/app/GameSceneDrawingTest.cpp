// A level in play drawn as a player sees it: the frames start from the still picture (the board at
// rest) and draw over it only what moves (the bomb's wobble, the timer, the line and the stars of a
// match), and every one of them has the very pixels of the whole frame drawn again.
#include "app/GameSceneFixture.h"
#include "engine/storage/Prefs.h"
#include "play/ExplainGameBehaviour.h"

#include <vector>

using namespace engine;

namespace pairpath {
namespace {

constexpr int FirstBombLevel = 9; // catalogue position

class GameSceneDrawingTest : public GameSceneFixture {
protected:
    GameSceneDrawingTest()
        : GameSceneFixture({.Draw = true, .Level = FirstBombLevel, .BeforeOpen = [] {
                                Prefs::SetInt(ExplainGameBehaviour::ShownKey, 1); // no card over the level
                            }}) {}
};

TEST_F(GameSceneDrawingTest, FramesOverTheStillBoardHaveThePixelsOfWholeFrames) {
    ASSERT_TRUE(player->IsPlaying());
    const auto move = Board().Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    TapAt(ScreenPoint(move->Start->rectTransform()));
    TapAt(ScreenPoint(move->Stop->rectTransform()));
    int fromStill = 0;
    for (int frame = 0; frame < 90; ++frame) {
        engine.RunFrames(1);
        const std::vector<std::uint32_t> drawn = render->ReadFramePixels();
        fromStill += render->lastFrameStats().StillDraws > 0 ? 1 : 0;
        render->RedrawInFull();
        ASSERT_TRUE(drawn == render->ReadFramePixels()) << "frame " << frame << " after the match";
    }
    EXPECT_GE(fromStill, 45) << "most frames start from the still board";
}

} // namespace
} // namespace pairpath
