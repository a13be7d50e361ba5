#include "LevelScreenFixture.h"

using levels_testing::LevelScreenFixture;

namespace {
using PageIndicatorTest = LevelScreenFixture;
}

// Where the view opens and what the label reads, from the saved progress of 45 levels in pages of 20.
TEST_F(PageIndicatorTest, OpensOnThePageOfTheLastPlayableLevel) {
    struct Case {
        int Open;
        int Page;
        const char* Label;
    };
    for (auto c : {Case{25, 1, "2/3"}, Case{45, 2, "3/3"}, Case{20, 0, "1/3"}, Case{21, 1, "2/3"},
                   Case{1, 0, "1/3"}, Case{0, 0, "1/3"}}) {
        SCOPED_TRACE(c.Open);
        Services().RemoveService<pairpath::GameData>(Services().GetService<pairpath::GameData>());
        MakeCatalogue(45);
        StoreProgress(45, c.Open);
        auto screen = OpenPagedScreen();
        engine.Step(1.0 / 60);
        EXPECT_EQ(screen.View->CurrentPage(), c.Page);
        EXPECT_EQ(screen.Label->text, c.Label);
        engine::Destroy(screen.Selection->gameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(PageIndicatorTest, TheLabelFollowsThePagesAndTheViewSettlesThere) {
    MakeCatalogue(45);
    StoreProgress(45, 25);
    auto screen = OpenPagedScreen();
    engine.RunFor(2);
    EXPECT_FALSE(screen.View->IsMoving());
    auto* pages = Pages(screen.Selection);
    // The page shown sits in the view: its centre at the view's centre.
    float pageCentre =
        pages->transform().anchoredPosition().x + pages->GetChild(1)->transform().anchoredPosition().x;
    EXPECT_NEAR(pageCentre, 500, 1);

    screen.View->GoToScreen(2);
    EXPECT_EQ(screen.Label->text, "3/3");
    screen.View->PreviousScreen();
    EXPECT_EQ(screen.Label->text, "2/3");
}

TEST_F(PageIndicatorTest, TheLabelIsRefreshedOnceTheViewHasPages) {
    MakeCatalogue(15); // one page; a catalogue has at least one level
    auto screen = OpenPagedScreen();
    engine.Step(1.0 / 60);
    EXPECT_EQ(screen.Label->text, "1/1");
    // Pages that arrive later (a catalogue shown again) are counted in the frame after.
    auto* content = Pages(screen.Selection);
    engine::GameObject::Create("Late", content);
    engine::GameObject::Create("Later", content);
    engine.Step(1.0 / 60);
    EXPECT_EQ(screen.Label->text, "1/3");
}
