// The end of a won level in the joined game scene: the level-end screen fills its bar and flies its
// stars with the "unlocked" message on top, the rate popup comes after the show at levels 2 and 7 only
// (and never again once answered), and a message shows over the board in play. Frames worth seeing are
// saved when PAIRPATH_SHOTS names a folder.
#include "app/GameSceneFixture.h"
#include "app/LevelEndPrefabs.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "play/DisplayRewardBehaviour.h"

using namespace engine;

namespace pairpath {
namespace {

class GameSceneLevelEndTest : public GameSceneFixture {
protected:
    explicit GameSceneLevelEndTest(std::optional<int> level, bool draw = true,
                                   std::function<void()> before = {})
        : GameSceneFixture({.Draw = draw, .Level = level, .BeforeOpen = std::move(before)}) {
        Application::SetUrlOpener("true"); // nothing opens a browser in a test
    }
    ~GameSceneLevelEndTest() override { Application::SetUrlOpener("xdg-open"); }

    static sdk::Popup* RatePopup() { return sdk::PopupRegistry::Get(LevelEndPrefabs::RatePopupName); }
    float BarFill() const {
        const auto* fill = FindNamed("ResultBar")->Find("Fill");
        return fill->GetComponent<Image>()->fillAmount;
    }
    static bool IsGold(Color c) { return c.r > 0.9f && c.g > 0.65f && c.g < 0.9f && c.b < 0.45f; }
};

// Level 2, drawn.
class GameSceneLevelTwoTest : public GameSceneLevelEndTest {
protected:
    GameSceneLevelTwoTest() : GameSceneLevelEndTest(1) {}
};

TEST_F(GameSceneLevelTwoTest, TheScreenFillsFliesItsStarsAndThenAsksForARating) {
    WinByTaps();
    engine.RunFor(0.5);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Level 3 unlocked!"});
    engine.RunFor(0.5 + 2.25); // the fill has run 2.25 s: the first star is in the air
    Shot("game-level-end-mid-fill.png");
    auto* screen = FindObjectOfType<DisplayRewardBehaviour>();
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(BarFill(), 0.2f);
    EXPECT_LT(BarFill(), 0.9f);
    EXPECT_GE(screen->CurrentStarIndex(), 1);
    EXPECT_FALSE(RatePopup()->IsShown());

    engine.RunFor(2.5); // the show is over
    ASSERT_TRUE(RatePopup()->IsShown());
    EXPECT_TRUE(log.Contains("Showing rating!"));
    engine.RunFor(0.5);
    TapNamed("Star4");
    Shot("game-rate-popup.png");
    EXPECT_TRUE(IsGold(render->ReadScreenPixel(ScreenPoint(FindNamed("Star4")->transform()))));
    TapNamed("Submit");
    engine.RunFor(0.5);
    EXPECT_FALSE(RatePopup()->IsShown());
    EXPECT_TRUE(log.Contains("Opening store!"));
    EXPECT_EQ(Prefs::GetInt("RateAppShown", 0), 1);

    // The level-end screen is still there to go on from.
    ASSERT_TRUE(TapNamed("Next"));
    engine.RunFrames(3);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(3)"));
}

TEST_F(GameSceneLevelTwoTest, AMessageIsDrawnOverTheBoardInPlay) {
    IntValue(Framework::Utility::SharedValueNames::Shuffles).SetValue(0);
    ASSERT_TRUE(TapNamed("Shuffle"));
    engine.RunFor(0.6);
    Shot("game-message.png");
    auto* message = FindNamed("Message");
    ASSERT_NE(message, nullptr);
    // The message's dark card lies over the board, inside the board's panel.
    const auto& board = FindNamed("BoardArea")->transform();
    const Vector2 at = ScreenPoint(message->transform(), {0.05f, 0.5f});
    EXPECT_TRUE(board.rect().Contains(board.InverseTransformPoint(at)));
    const Color card = render->ReadScreenPixel(at);
    EXPECT_LT(card.r + card.g + card.b, 0.5f);
}

// Which won levels ask for a rating, played through without drawing.
struct RateCase {
    int Position;        // catalogue position of the level won
    bool AnsweredBefore; // "RateAppShown" is stored already
    bool Asks;
};

class GameSceneRateLevelsTest : public GameSceneLevelEndTest, public ::testing::WithParamInterface<RateCase> {
protected:
    GameSceneRateLevelsTest()
        : GameSceneLevelEndTest(GetParam().Position, false, [] {
              if (GetParam().AnsweredBefore) {
                  Prefs::SetInt("RateAppShown", 1);
              }
          }) {}
};

TEST_P(GameSceneRateLevelsTest, ThePopupComesAfterTheShowOfItsLevels) {
    WinByTaps(60);
    engine.RunFor(1.0 + 4.5);
    ASSERT_NE(FindObjectOfType<DisplayRewardBehaviour>(), nullptr);
    EXPECT_EQ(RatePopup()->IsShown(), GetParam().Asks);
    EXPECT_EQ(log.Contains("Could not show rating!"), GetParam().AnsweredBefore);
    if (GetParam().Asks) {
        TapNamed("NotNow"); // a declined request comes again at the next asking level
        engine.RunFor(0.5);
        EXPECT_FALSE(RatePopup()->IsShown());
        EXPECT_FALSE(Prefs::HasKey("RateAppShown"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneRateLevelsTest,
                         ::testing::Values(RateCase{0, false, false}, RateCase{1, false, true},
                                           RateCase{2, false, false}, RateCase{6, false, true},
                                           RateCase{6, true, false}));

} // namespace
} // namespace pairpath
