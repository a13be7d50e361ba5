// The effects as the joined game scene places them, at the timings of their components: the top bar
// comes down over 0.3 s when a level starts and goes back up when it is won; a popup's card grows from
// 85 % to its size over its opening; the level-end screen counts its stars up from 0 once its show
// begins, one step each 0.05 s.
#include "app/GamePrefabs.h"
#include "app/GameSceneDirector.h"
#include "app/GameSceneFixture.h"
#include "engine/ui/Text.h"
#include "play/DisplayRewardBehaviour.h"

using namespace engine;

namespace pairpath {
namespace {

class GameSceneEffectsTest : public GameSceneFixture {
protected:
    GameSceneEffectsTest() : GameSceneFixture({.Draw = false, .Level = 1}) {}

    float TopBarY() const { return FindNamed("TopBar")->transform().anchoredPosition().y; }
};

TEST_F(GameSceneEffectsTest, TheTopBarComesDownAtEachStartAndGoesUpAtTheWin) {
    const float resting = TopBarY();
    WinByTaps();
    engine.RunFor(1.5); // the last line is drawn and the level completes
    EXPECT_FLOAT_EQ(TopBarY(), resting + 260);

    engine.RunFor(3.5);
    ASSERT_TRUE(TapNamed("Next"));
    engine.RunFrames(1);
    EXPECT_GT(TopBarY(), resting + 100) << "the next level starts with the bar above the page";
    engine.RunFor(0.35);
    EXPECT_FLOAT_EQ(TopBarY(), resting);
}

TEST_F(GameSceneEffectsTest, APopupsCardGrowsIntoPlaceAsItOpens) {
    ASSERT_TRUE(TapNamed("PauseButton"));
    auto* card = Popup(GameSceneDirector::PausePopup)->Content()->Find("Card");
    const float early = card->transform().localScale.x;
    EXPECT_GE(early, 0.85f);
    EXPECT_LT(early, 1.0f);
    engine.RunFor(GamePrefabs::OpenSeconds);
    EXPECT_FLOAT_EQ(card->transform().localScale.x, 1);

    // Shown again, it grows again from the same start.
    PressKey(KeyCode::Escape);
    engine.RunFor(0.5);
    PressKey(Letter('p'));
    EXPECT_LT(card->transform().localScale.x, 1.0f);
}

TEST_F(GameSceneEffectsTest, TheLevelEndScreenCountsItsStarsUp) {
    WinByTaps();
    for (int frame = 0; frame < 300 && !FindObjectOfType<DisplayRewardBehaviour>(); ++frame) {
        engine.RunFrames(1);
    }
    auto* counter = FindNamed("StarCount");
    ASSERT_NE(counter, nullptr) << "the level-end screen is up";
    auto* count = counter->Find("Count")->GetComponent<Text>();
    const int stars = IntValue(Framework::Utility::SharedValueNames::Stars).Value();
    ASSERT_GT(stars, 1);
    engine.RunFor(DisplayRewardBehaviour::StartDelay - 0.1);
    EXPECT_EQ(count->text, "0");
    engine.RunFor(0.3); // a few steps
    const int shown = std::stoi(count->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, stars);
    engine.RunFor(2.5); // at most forty steps
    EXPECT_EQ(count->text, std::to_string(stars));
}

} // namespace
} // namespace pairpath
