// The notice banner tells the player what PlayerNotices holds for them, over any scene: one notice at a
// time, each until it is tapped away or its time is up, and none of those another presenter took.
#include "app/NoticeBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlayerNotices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pairpath {
namespace {

class NoticeBannerTest : public ::testing::Test {
protected:
    NoticeBannerTest() {
        engine::PlayerNotices::Reset();
        engine.RegisterScene("empty", [](engine::Scene&) {});
        engine.RegisterScene("other", [](engine::Scene&) {});
        engine.LoadScene("empty");
        banner = NoticeBanner::Create();
    }
    ~NoticeBannerTest() override { engine::PlayerNotices::Reset(); }

    engine::Engine engine;
    NoticeBanner* banner = nullptr;
};

TEST_F(NoticeBannerTest, NoticesShowOneAtATimeAndOutliveASceneChange) {
    engine.RunFrames(1);
    EXPECT_EQ(banner->Showing(), "");
    engine::PlayerNotices::Post("a", "The old save file is kept as prefs.db.corrupt-1.");
    engine::PlayerNotices::Post("b", "Your progress can't be saved: the disk is full.");
    engine::PlayerNotices::Post("a", "told again"); // a topic is told once
    engine.RunFrames(1);
    EXPECT_EQ(banner->Showing(), "The old save file is kept as prefs.db.corrupt-1.");

    engine.LoadScene("other");
    engine.RunFrames(1);
    banner->Dismiss(); // a tap
    EXPECT_EQ(banner->Showing(), "Your progress can't be saved: the disk is full.");
    engine.RunFor(NoticeBanner::SecondsShown + 1);
    EXPECT_EQ(banner->Showing(), "");
}

TEST_F(NoticeBannerTest, NoticesTakenByAnotherPresenterAreNotShownTwice) {
    std::vector<std::string> inGame;
    engine::PlayerNotices::Post("early", "before the messages were ready");
    engine::PlayerNotices::SetPresenter([&inGame](const std::string& text) { inGame.push_back(text); });
    engine::PlayerNotices::Post("late", "after");
    engine.RunFrames(2);
    EXPECT_EQ(inGame, (std::vector<std::string>{"before the messages were ready", "after"}));
    EXPECT_EQ(banner->Showing(), "");
}

} // namespace
} // namespace pairpath
