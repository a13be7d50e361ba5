/*
 * Drives awaitable UI waits, global event taps and next-frame layout work one step at a time. A
 * test starts a wait or a request, sends clicks straight to objects or changes the scene, then
 * runs Frame() so that pending work can check its state. What a task holds is read after that:
 * still pending, completed, cancelled or faulted. Event taps are reached through static calls and
 * outlive a single test, so the tap tests also check that no listener is left behind. The
 * FrozenLayout fixture adds a list whose height shows whether a layout pass has run.
 */
#include "common/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInputFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/AsyncUtils.h"
#include "framework/UiHandlers.h"
#include "framework/UiUtils.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Framework::Utility;
using engine::GameObject;

namespace {

// The task must hold an exception, because rethrowing a null exception_ptr is undefined. That is
// why callers assert IsFaulted() first. Anything not derived from std::exception passes through to
// the test.
std::string FailureOf(const auto& task) {
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    }
}

class AsyncUi : public testing_support::UiInputTest {
protected:
    engine::Button* MakeButton(const std::string& name) {
        return Box(name, {0, 0}, {100, 100})->AddComponent<engine::Button>();
    }
    // The click goes to the target without any hit test, so it does not matter that MakeButton
    // gives each button the same rectangle.
    static void Click(GameObject* target) {
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(target, data);
    }
};

// ---- waiting for one of several buttons --------------------------------------------------------------

TEST_F(AsyncUi, FirstPressedButtonWinsAndNoHandlerStaysBehind) {
    auto* yes = MakeButton("yes");
    auto* no = MakeButton("no");
    std::vector<engine::Button*> buttons{yes, no};
    auto answer = AsyncUtils::WaitForButtonPressAsync(buttons);
    // The handler is attached inside the call itself, so a press made before the first frame is
    // not lost.
    EXPECT_EQ(yes->onClick.Count(), 1);
    Frame();
    EXPECT_FALSE(answer.IsCompleted());
    Click(no->gameObject());
    Frame();
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result().Get(), no);
    // The button that was not pressed has to lose its handler too, or each wait would leave one
    // more behind.
    EXPECT_EQ(yes->onClick.Count(), 0);
    EXPECT_EQ(no->onClick.Count(), 0);
}

TEST_F(AsyncUi, LastPressBeforeTheCheckWinsAndAPressBeatsCancellation) {
    auto* a = MakeButton("a");
    auto* b = MakeButton("b");
    engine::CancellationTokenSource source;
    auto answer = AsyncUtils::WaitForButtonPressAsync(std::vector<engine::Button*>{a, b}, source.Token());
    // Both presses fall between two checks, so the later one replaces the earlier and b is the
    // answer. The cancellation is also in place before the frame runs, yet the recorded press
    // decides the outcome.
    Click(a->gameObject());
    Click(b->gameObject());
    source.Cancel();
    Frame();
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result().Get(), b);
}

TEST_F(AsyncUi, CancellationDestructionAndBadArguments) {
    auto* a = MakeButton("a");
    engine::CancellationTokenSource source;
    auto canceled = AsyncUtils::WaitForButtonPressAsync(std::vector<engine::Button*>{a}, source.Token());
    source.Cancel();
    Frame();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_EQ(a->onClick.Count(), 0) << "handlers go on cancellation too";

    // This wait has no token and nobody presses the button, so losing its last live button is what
    // has to end it.
    auto orphaned = AsyncUtils::WaitForButtonPressAsync(std::vector<engine::Button*>{a});
    engine::Destroy(a->gameObject());
    Frame();
    Frame();
    ASSERT_TRUE(orphaned.IsFaulted());
    EXPECT_EQ(FailureOf(orphaned), "All buttons were destroyed");

    // No Frame() comes before the assertion, which shows that the first check runs during the
    // call.
    auto empty = AsyncUtils::WaitForButtonPressAsync(std::vector<engine::Button*>{});
    ASSERT_TRUE(empty.IsFaulted()) << "fails on its first check";
    EXPECT_EQ(FailureOf(empty), "All buttons were destroyed");
    // The source was cancelled earlier in this test, so the token arrives already cancelled.
    // Without it the same empty list gives a fault, as just above.
    auto emptyCanceled = AsyncUtils::WaitForButtonPressAsync(std::vector<engine::Button*>{}, source.Token());
    EXPECT_TRUE(emptyCanceled.IsCanceled()) << "the cancellation is checked first";

    // The typed null pointer selects the pointer form of the call. The error arrives inside the
    // returned task instead of being thrown at the caller, and its text is a parameter name.
    const std::vector<engine::Button*>* absent = nullptr;
    auto none = AsyncUtils::WaitForButtonPressAsync(absent);
    ASSERT_TRUE(none.IsFaulted());
    EXPECT_EQ(FailureOf(none), "toListen");
}

// ---- global UI event taps ----------------------------------------------------------------------------

class ClickWatcher {
public:
    void Seen(engine::IPointerClickHandler&, engine::BaseEventData&) { ++Count; }
    int Count = 0;
};

// A handler interface that has no tap, used to reach the failure paths of AddListener and
// WaitGlobalEvent.
class IUnknownHandler : public engine::IEventSystemHandler {};

TEST_F(AsyncUi, TapsSeeEveryDeliveryOfTheirKind) {
    auto* button = MakeButton("button");
    std::vector<engine::IPointerClickHandler*> seen;
    // A lambda cannot be compared with another one, so the returned id is what removes it later.
    // It captures the local list by reference and must be gone before the test returns.
    auto id = UiHandlers::AddListener<engine::IPointerClickHandler>(
        [&](engine::IPointerClickHandler& handler, engine::BaseEventData&) { seen.push_back(&handler); });
    ClickWatcher watcher;
    // A member function is identified by its object and method pointer. The same pair is added
    // twice on purpose: both registrations count, so one click raises Count by 2.
    UiHandlers::AddListener<engine::IPointerClickHandler>(&watcher, &ClickWatcher::Seen);
    UiHandlers::AddListener<engine::IPointerClickHandler>(&watcher, &ClickWatcher::Seen);
    Click(button->gameObject());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], static_cast<engine::IPointerClickHandler*>(button));
    EXPECT_EQ(watcher.Count, 2);

    UiHandlers::RemoveListener<engine::IPointerClickHandler>(id);
    // One call takes away one registration. Count goes from 2 to 3 on the next click, and a second
    // removal is needed to empty the tap.
    UiHandlers::RemoveListener<engine::IPointerClickHandler>(&watcher, &ClickWatcher::Seen);
    Click(button->gameObject());
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(watcher.Count, 3) << "one of the two chained methods is left";
    UiHandlers::RemoveListener<engine::IPointerClickHandler>(&watcher, &ClickWatcher::Seen);
    EXPECT_EQ(engine::ExecuteEvents::TapOf<engine::IPointerClickHandler>().Count(), 0);

    try {
        // AddListener throws at once for an unknown kind, while WaitGlobalEvent reports the same
        // problem through a faulted task.
        UiHandlers::AddListener<IUnknownHandler>([](IUnknownHandler&, engine::BaseEventData&) {});
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message carries the type name with its namespace, so moving or renaming
        // IUnknownHandler changes the expected text.
        EXPECT_EQ(std::string(e.what()),
                  "Could not find field of type (anonymous namespace)::IUnknownHandler");
    }
}

TEST_F(AsyncUi, WaitGlobalEventTakesTheFirstEventItDoesNotIgnore) {
    auto* skip = MakeButton("skip");
    auto* take = MakeButton("take");
    // Returning true means that the event is ignored and the wait goes on. This filter takes the
    // base handler type, and the next test passes one with the exact type; both forms are
    // accepted.
    auto next = UiHandlers::WaitGlobalEvent<engine::IPointerClickHandler>(
        [skip](engine::IEventSystemHandler& handler, engine::BaseEventData&) {
            // The cast goes by way of IPointerClickHandler to reach the base subobject that a
            // click delivers. Through another handler base the address could differ and the
            // comparison would fail.
            return &handler == static_cast<engine::IEventSystemHandler*>(
                                   static_cast<engine::IPointerClickHandler*>(skip));
        });
    Click(skip->gameObject());
    Frame();
    EXPECT_FALSE(next.IsCompleted());
    Click(take->gameObject());
    Frame();
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result().first, static_cast<engine::IPointerClickHandler*>(take));
    // The wait has to take its own listener off the tap once it has a result.
    EXPECT_EQ(engine::ExecuteEvents::TapOf<engine::IPointerClickHandler>().Count(), 0);
}

TEST_F(AsyncUi, IgnoringEverythingWaitsUntilCancelled) {
    auto* button = MakeButton("button");
    engine::CancellationTokenSource source;
    auto never = UiHandlers::WaitGlobalEvent<engine::IPointerClickHandler>(
        [](engine::IPointerClickHandler&, engine::BaseEventData&) { return true; }, source.Token());
    // Several clicks in separate frames show that an ignored event neither completes the wait nor
    // ends its listening.
    for (int i = 0; i < 5; ++i) {
        Click(button->gameObject());
        Frame();
    }
    EXPECT_FALSE(never.IsCompleted());
    source.Cancel();
    Frame();
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_EQ(engine::ExecuteEvents::TapOf<engine::IPointerClickHandler>().Count(), 0);

    auto unknown = UiHandlers::WaitGlobalEvent<IUnknownHandler>();
    EXPECT_TRUE(unknown.IsFaulted());
}

// ---- one-frame layout and scrolling ------------------------------------------------------------------

// Freezes the layout of its list from inside a frame, as the message service does for a new toast.
class Freezer : public engine::Component {
public:
    engine::GameObject* Target = nullptr;
    bool Rebuild = false;
    bool Done = false;
    // Done is set before the request and blocks later ones, so the following frames show the
    // frozen state and not the effect of a new request.
    void Update() override {
        if (Done) {
            return;
        }
        Done = true;
        UiUtils::UpdateAndDisableLayoutComponentsThisFrame(Target, Rebuild);
    }
};

class FrozenLayout : public AsyncUi {
protected:
    // Builds a list of three items, each 50 high, with its layout components disabled and the list
    // itself inactive. It starts 10 high and a layout pass makes it 3 x 50 = 150, so the height
    // tells whether one took place.
    FrozenLayout() {
        list = GameObject::Create("list", canvas->gameObject());
        list->transform().sizeDelta = {300, 10};
        group = list->AddComponent<engine::VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        fitter = list->AddComponent<engine::ContentSizeFitter>();
        // The fitter turns the group's preferred height into the height of the list. Without it
        // the items would be placed but Height() would stay at 10.
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            auto* item = GameObject::Create("item", list);
            item->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
        }
        group->SetEnabled(false);
        fitter->SetEnabled(false);
        list->SetActive(false);
    }
    float Height() const { return list->transform().rect().height; }

    GameObject* list;
    engine::VerticalLayoutGroup* group;
    engine::ContentSizeFitter* fitter;
};

TEST_F(FrozenLayout, LaysOutOnceThenFreezes) {
    // The freezer sits on an object of its own, outside the list, so the request comes from an
    // Update within the frame and the list's own components play no part in making it.
    auto* freezer = GameObject::Create("freezer")->AddComponent<Freezer>();
    freezer->Target = list;
    list->SetActive(true);
    Frame();
    EXPECT_NEAR(Height(), 150, 1e-3f) << "laid out in the frame of the call";
    // The height is checked after the first frame and the disabled state after one more, as the
    // components are needed until the layout is done.
    Frame();
    EXPECT_FALSE(group->enabled());
    EXPECT_FALSE(fitter->enabled());
    // With a live layout this fourth item would raise the height to 200.
    GameObject::Create("late item", list)->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
    Frame();
    EXPECT_NEAR(Height(), 150, 1e-3f) << "frozen: a new item changes nothing";
}

TEST_F(FrozenLayout, InactiveComponentsAreReachedAndADestroyedObjectIsLeftAlone) {
    engine::LogCapture log;
    // The list is still inactive here, as the fixture left it, so a search limited to active
    // objects would find nothing.
    UiUtils::SetChildLayoutsEnabled(list, true);
    EXPECT_TRUE(group->enabled()) << "inactive objects included";
    UiUtils::SetChildContentFittersEnabled(list, true);
    EXPECT_TRUE(fitter->enabled());

    list->SetActive(true);
    UiUtils::UpdateAndDisableLayoutComponentsThisFrame(list, false);
    // The object goes away while the request is still pending. The two frames let the delayed step
    // run, and it must neither touch the list nor log anything.
    engine::Destroy(list);
    Frame();
    Frame();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FrozenLayout, ParentGroupsRebuildAtOnce) {
    list->SetActive(true);
    // The fixture leaves both components disabled, so they are switched on by hand before the
    // rebuild.
    group->SetEnabled(true);
    fitter->SetEnabled(true);
    auto* item = list->GetChild(2);
    // The call gets a child, and the height that changes is that of its parent.
    UiUtils::RebuildParentLayoutGroups(item);
    EXPECT_NEAR(Height(), 150, 1e-3f) << "no frame needed";
}

TEST_F(AsyncUi, ScrollPositionIsSetOnTheNextFrame) {
    auto* view = Box("view", {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = GameObject::Create("content", view);
    // Both vertical anchors lie on the top edge, so sizeDelta.y is the full height. Content of
    // 1200 in a view of 400 leaves 800 to scroll: position 1 is the top, and 0.25 lies 600 below
    // it.
    auto& rect = content->transform();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 1200};
    scroll->content = &rect;
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    UiUtils::VerticalScrollNextFrame(scroll, 0.25f);
    // The position is read before a frame has run and must not have moved yet.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
    try {
        UiUtils::VerticalScrollNextFrame(nullptr, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "scrollRect");
    }
}

} // namespace
