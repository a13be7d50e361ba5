// Scroll views and the paged scroll-snap view, driven by synthetic drags, flicks and wheel turns.
#include "UiInputFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>

using namespace engine;
using testing_support::UiInputTest;

namespace {

// Drives scroll views with synthetic pointer input and checks where their content comes to rest.
// Input helpers from the base fixture place the pointer, frames let the views react, and tests
// read the content's anchored position back. One fixture covers a plain vertical list, the other a
// row of pages whose snap component works together with a ScrollRect on the same object and
// records its page events. The last test nests a list inside a page to see which of the two takes
// a drag.
class Scrolling : public UiInputTest {
protected:
    // A 400 x 400 vertical list view whose 400 x 1200 content starts at the top.
    Scrolling() {
        view = Box("view", {0, 0}, {400, 400});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        auto* contentObject = GameObject::Create("content", view);
        content = &contentObject->transform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // The anchors stretch across the view, so the width is 400 + 0. At 1200 tall in a 400 tall
        // view, the content can travel 800 units.
        content->sizeDelta = {0, 1200};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        // Lets the view run once with its content assigned before a test sends input.
        Frame();
    }
    // Grows as the content moves up: 0 shows the top of the list and 800 the bottom.
    float Y() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, ADragMovesTheContentWithThePointerFromWhereTheDragBegan) {
    Down({0, 0}, 0, true);
    Move({30, 20}, 0, true); // the drag begins here
    Frame();
    Move({30, 120}, 0, true);
    Frame();
    // Movement counts from the point where the drag began, not from the press: 120 - 20 = 100.
    EXPECT_NEAR(Y(), 100, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "horizontal scrolling is off";
    EXPECT_TRUE(scroll->isDragging());
    // Pointer 1 presses and travels 300 units while pointer 0 still holds the drag, and the
    // content must stay at 100.
    Move({30, 120}, 1, true); // a second finger does not take over
    Down({0, 0}, 1, true);
    Move({0, 300}, 1, true);
    Frame();
    EXPECT_NEAR(Y(), 100, 1e-3f);
}

TEST_F(Scrolling, NormalizedPositionRunsFromTheBottomEndToTheTopEnd) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // The scale runs against the anchored y: y = (1 - n) * 800, so 0 gives 800 and 0.25 gives 600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 600, 1e-3f);
    std::vector<float> seen;
    // Added after both writes, yet it still hears of them: the event is raised by the next frame,
    // once, with the final value, and not by the setter.
    scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p.y); });
    Frame();
    // Stops the test here when nothing was reported, since the next check reads the first element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    Frame();
    EXPECT_EQ(seen.size(), 1u) << "nothing moved";
}

TEST_F(Scrolling, PastTheEndTheContentStretchesAndSpringsBack) {
    Down({0, 0}, 0, true);
    Move({0, -20}, 0, true);
    Frame();
    Move({0, -220}, 0, true); // 200 units past the top end
    Frame();
    // The bounds are loose on purpose of the rule itself: the content must pass the end, but by
    // less than the 200 units the pointer travelled.
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -200) << "a rubber band, not a rigid drag";
    Up({0, -220}, 0, true);
    Frame();
    // Taken one frame after release, so the later comparison measures the spring and not the drag.
    float released = Y();
    Frames(60);
    EXPECT_GT(Y(), released);
    EXPECT_NEAR(Y(), 0, 0.5f);

    // Same gesture again, now with no give at the end, so the content may not leave 0 even while
    // the pointer is held.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down({0, 0}, 0, true);
    Move({0, -20}, 0, true);
    Move({0, -220}, 0, true);
    Frame();
    EXPECT_NEAR(Y(), 0, 1e-3f) << "clamped: no further than the end";
    Up({0, -220}, 0, true);
    Frame();
}

TEST_F(Scrolling, AFlickGlidesOnAndSlowsDown) {
    Down({0, -150}, 0, true);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        // Moves 60 units per frame from -150 to 90, so the pointer is still fast when it lifts.
        Move({0, -150 + 60.0f * i}, 0, true);
        Frame();
    }
    Up({0, 90}, 0, true);
    Frame();
    float atRelease = Y();
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 500) << "units per second upwards";
    Frames(10);
    EXPECT_GT(Y(), atRelease + 50);
    EXPECT_LT(scroll->velocity().y, speed);
    Frames(600);
    // Compared with exactly 0: the slowdown has to come to a real stop and not just shrink towards
    // one.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(Y(), 800.5f) << "the glide ends inside the content";

    scroll->inertia = false;
    // Goes back to the top so that the second flick has the full 800 units ahead of it and cannot
    // stop merely because it reached the end.
    scroll->SetVerticalNormalizedPosition(1);
    Swipe({0, -150}, {0, 90}, 4);
    float stopped = Y();
    Frames(10);
    EXPECT_NEAR(Y(), stopped, 1e-3f) << "without inertia the content stops with the finger";
}

TEST_F(Scrolling, TheWheelScrollsBySensitivity) {
    scroll->scrollSensitivity = 50;
    // The sign flips on the way: -2 steps times 50 moves the content up by 100, and +1 step takes
    // 50 off again. Each wheel turn takes full effect within one frame.
    Wheel({0, 0}, {0, -2}); // two steps towards the user: further down the list
    Frame();
    EXPECT_NEAR(Y(), 100, 1e-3f);
    Wheel({0, 0}, {0, 1});
    Frame();
    EXPECT_NEAR(Y(), 50, 1e-3f);
}

TEST_F(Scrolling, AButtonInTheListClicksOnATapButADragScrollsInstead) {
    auto* item = Box("item", {0, -100}, {300, 100}, content->gameObject());
    item->transform().anchorMin = item->transform().anchorMax = {0.5f, 1};
    // Given again after the anchors change, because the offset now counts from the content's top
    // edge. That edge is at canvas y 200, so the item sits at y 100, where the tap lands.
    item->transform().SetAnchoredPosition({0, -100});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Frame();
    Tap({0, 100});
    EXPECT_EQ(clicks, 1);
    // Starts on the button and travels 80 units, so the press turns into a scroll and the click
    // count must stay at 1.
    Swipe({0, 100}, {0, 180}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Y(), 40);
}

class Paging : public UiInputTest {
protected:
    // A 600 x 400 paged view of three pages.
    Paging() {
        view = Box("pages", {0, 0}, {600, 400});
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        auto* contentObject = GameObject::Create("content", view);
        scroll->content = &contentObject->transform();
        for (int i = 0; i < 3; ++i) {
            // The 10 x 10 size is a throwaway value: the snap component resizes pages to the
            // viewport.
            Box("page " + std::to_string(i), {0, 0}, {10, 10}, contentObject);
        }
        snap = view->AddComponent<HorizontalScrollSnap>();
        // Subscribed before the first frame. Showing page 0 at the start must not be reported, as
        // later tests expect the list to begin with their own first page change.
        snap->OnSelectionPageChangedEvent.Add([this](int page) { changes.push_back(page); });
        snap->OnSelectionChangeEndEvent.Add([this](int page) { settled.push_back(page); });
        content = &contentObject->transform();
        Frame();
    }
    // 0 on the first page and 600 lower for each page after it, so page 2 is at -1200.
    float X() const { return content->anchoredPosition().x; }
    // Long enough for the eased move to finish, after which tests compare the final position.
    void Settle() { Frames(120); }

    GameObject* view = nullptr;
    HorizontalScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes, settled;
};

TEST_F(Paging, PagesAreLaidOutOneViewportApart) {
    EXPECT_EQ(snap->ScreenCount(), 3);
    auto pages = snap->ChildObjects();
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto& page = pages[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(page.rect().size(), (Vector2{600, 400}));
        // Measured from the content's left edge, so the content's own pivot does not matter. Page
        // centres fall at 300, 900 and 1500.
        EXPECT_NEAR(page.EffectiveLocalPosition().x - content->rect().xMin(), 300 + 600.0f * i, 1e-3f);
    }
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_NEAR(X(), 0, 1e-3f);
}

TEST_F(Paging, SwipingLeftMovesToTheNextPageAndReportsItOnce) {
    Swipe({200, 0}, {80, 0}, 4); // 120 units in 4 frames: fast
    // The page number and the change event switch at once on release, while the content is still
    // on its way; the end event has to wait until it arrives.
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(snap->IsMoving());
    float previous = X();
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_LT(X(), previous) << "the eased move heads steadily for the page";
        previous = X();
    }
    Settle();
    EXPECT_FLOAT_EQ(X(), -600);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(settled, (std::vector<int>{1}));
}

TEST_F(Paging, ASwipeFlipsAPageWhenFastOrFarAndOtherwiseSnapsBack) {
    struct Case {
        const char* name;
        float distance; // leftwards, canvas units
        int frames;
        int expectedPage;
    };
    // Speed and distance are told apart by pairs. 60 units take 2 per frame in the first case and
    // 30 per frame in the second, which flips. 150 units at 2.5 per frame are about as slow as the
    // first case, so there the distance alone decides. 320 is more than half of the 600-unit page.
    const Case cases[] = {
        {"short and slow: back to the page", 60, 30, 0},
        {"short but fast", 60, 2, 1},
        {"slow but past the distance threshold", 150, 60, 1},
        {"past the middle, however slow", 320, 90, 1},
        {"rightwards at the first page stays there", -200, 3, 0},
    };
    for (const auto& c : cases) {
        snap->GoToScreen(0);
        Settle();
        // Cleared after returning to page 0, so that the return trip is not counted against the
        // case.
        changes.clear();
        Swipe({200, 0}, {200 - c.distance, 0}, c.frames);
        Settle();
        EXPECT_EQ(snap->CurrentPage(), c.expectedPage) << c.name;
        EXPECT_NEAR(X(), -600.0f * c.expectedPage, 1e-3f) << c.name;
        // A flip reports once and a snap back reports nothing.
        EXPECT_EQ(changes.size(), c.expectedPage == 0 ? 0u : 1u) << c.name;
    }
}

TEST_F(Paging, GoToScreenClampsAndStepsOnePageAtATime) {
    snap->GoToScreen(7);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(X(), -1200);
    // Already on the last page, so nothing moves and no second 2 enters the list of changes.
    snap->NextScreen();
    EXPECT_EQ(snap->CurrentPage(), 2);
    snap->PreviousScreen();
    // Called while the move to page 1 is still running. Page 1 is reported all the same, because
    // changes are announced when the target changes and not on arrival.
    snap->GoToScreen(-3);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

TEST_F(Paging, PagesAddedLaterArePickedUp) {
    Box("page 3", {0, 0}, {10, 10}, content->gameObject());
    Frame();
    EXPECT_EQ(snap->ScreenCount(), 4);
    snap->GoToScreen(3);
    Settle();
    EXPECT_FLOAT_EQ(X(), -1800);
    // Removed from the back, so index 2 still names the same page after the first removal. The
    // selected page 3 is gone by then, and only pages 0 and 1 remain.
    DestroyImmediate(content->gameObject()->GetChild(3));
    DestroyImmediate(content->gameObject()->GetChild(2));
    Frame();
    EXPECT_EQ(snap->CurrentPage(), 1) << "the current page falls back to the last one there is";
    Settle();
    EXPECT_FLOAT_EQ(X(), -600);
}

} // namespace

namespace {

TEST_F(Paging, AListOnAPageScrollsUpAndDownWhileSideSwipesTurnThePage) {
    auto* list = Box("list", {0, 0}, {400, 300}, content->gameObject()->GetChild(0));
    auto* listScroll = list->AddComponent<ScrollRect>();
    listScroll->horizontal = false;
    auto* items = GameObject::Create("items", list);
    auto& itemsRect = items->transform();
    itemsRect.anchorMin = {0, 1};
    itemsRect.anchorMax = {1, 1};
    itemsRect.pivot = {0.5f, 1};
    itemsRect.sizeDelta = {0, 900};
    itemsRect.SetAnchoredPosition({0, 0});
    listScroll->content = &itemsRect;
    Frame();

    Swipe({0, -100}, {0, 60}, 8);
    EXPECT_GT(itemsRect.anchoredPosition().y, 100) << "the list scrolled";
    EXPECT_EQ(snap->CurrentPage(), 0);
    // The list's own glide has to end first, or it would shift the value that the side swipe is
    // compared with.
    Settle(); // the list glides to a stop
    float listY = itemsRect.anchoredPosition().y;

    // Begins on top of the list, whose horizontal scrolling is off, so the drag has to pass
    // through to the pager around it. At 40 units per frame it is fast enough to flip the page.
    Swipe({100, 0}, {-60, 0}, 4);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1) << "the side swipe went to the pager";
    EXPECT_NEAR(itemsRect.anchoredPosition().y, listY, 1);
}

} // namespace
