// Pointer and key events from the input queue to the UI's handlers: raycasts, presses, clicks, drags,
// hover, scrolling, several fingers, focus and the back button.
#include "engine/ui/EventSystem.h"

#include "UiInputFixture.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes "name:Event(pointerId)" for every tap and hover event it receives.
class TapLog : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    // The log is borrowed, not owned, and has to outlive the component. Sharing one vector between
    // objects is what makes the order of events across them visible.
    explicit TapLog(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }

    // Overwritten by each event that passes through Note, not by scrolling alone, so it holds the
    // delta of the latest event this component received.
    Vector2 lastScroll;

protected:
    void Note(const char* what, PointerEventData& e) {
        lastScroll = e.scrollDelta;
        _log->push_back(gameObject()->name() + ":" + what + "(" + std::to_string(e.pointerId) + ")");
    }

private:
    std::vector<std::string>* _log;
};

// The same, and drags and the wheel too.
class PointerLog : public TapLog,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using TapLog::TapLog;
    // These go through the same Note as the taps, so the lines have one format and stand in the
    // order of delivery.
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }
};

// Only takes pointer downs (a board tile does this).
class DownOnly : public Component, public IPointerDownHandler {
public:
    // Counts instead of writing to the log, so a test can give a child this handler and still
    // compare the log with the parent's events alone.
    void OnPointerDown(PointerEventData&) override { ++downs; }
    int downs = 0;
};

class Throwing : public Component, public IPointerDownHandler {
public:
    // The text is what the failing-handler test looks for in the captured log, so the two must be
    // changed together.
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("tile broke"); }
};

class Events : public testing_support::UiInputTest {
protected:
    // Attaches a logger that writes to the fixture's shared log and returns it, for tests that
    // also read its lastScroll.
    PointerLog* Logged(GameObject* o) { return o->AddComponent<PointerLog>(&log); }

    // The log without hover lines, which mouse presses also produce.
    std::vector<std::string> Presses() const {
        // Works on a copy, so the full log with its hover lines remains available. The match is by
        // substring: an object whose name makes a line contain ":Enter" or ":Exit" would disappear
        // from the result.
        std::vector<std::string> out;
        for (const auto& line : log) {
            if (line.find(":Enter") == std::string::npos && line.find(":Exit") == std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// The tap at (50, 50) lies inside all three boxes, so the cases differ only in what setup changes.
// Two rules decide the result: the ray picks the topmost graphic that accepts it, and from there
// the event looks for a handler up the parents. It does not fall through to a sibling underneath.
TEST_F(Events, ATapReachesTheTopmostTargetThatTakesIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the setups capture nothing; they work on the
        // three objects passed to them.
        void (*setup)(GameObject* below, GameObject* above, GameObject* aboveChild);
        Lines expected;
    };
    const Case cases[] = {
        {"the later sibling is on top",
         [](GameObject*, GameObject*, GameObject*) {},
         {"above:Down(-1)", "above:Up(-1)", "above:Click(-1)"}},
        {"a child without handlers passes the tap to its parent",
         [](GameObject*, GameObject*, GameObject* child) {
             // Now the child is the one hit. It has no handler, so the press climbs to above and
             // the lines carry that name.
             child->GetComponent<Image>()->raycastTarget = true;
         },
         {"above:Down(-1)", "above:Up(-1)", "above:Click(-1)"}},
        {"a graphic that is no raycast target lets the ray through",
         [](GameObject*, GameObject* above, GameObject*) {
             above->GetComponent<Image>()->raycastTarget = false;
         },
         {"below:Down(-1)", "below:Up(-1)", "below:Click(-1)"}},
        {"a group that does not block raycasts lets the ray through",
         [](GameObject*, GameObject* above, GameObject*) {
             // This passes the ray to below, unlike the next case, where the group still stops the
             // ray but refuses the tap, so that nobody receives it.
             above->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {"below:Down(-1)", "below:Up(-1)", "below:Click(-1)"}},
        {"a group that blocks raycasts but is not interactable swallows the tap",
         [](GameObject*, GameObject* above, GameObject*) {
             above->AddComponent<CanvasGroup>()->interactable = false;
         },
         {}},
        {"a disabled group has no say",
         [](GameObject*, GameObject* above, GameObject*) {
             auto* g = above->AddComponent<CanvasGroup>();
             // The same setting that swallowed the tap in the previous case has no effect here,
             // because the group itself is disabled.
             g->interactable = false;
             g->SetEnabled(false);
         },
         {"above:Down(-1)", "above:Up(-1)", "above:Click(-1)"}},
        {"an inactive object is not hit",
         [](GameObject*, GameObject* above, GameObject*) { above->SetActive(false); },
         {"below:Down(-1)", "below:Up(-1)", "below:Click(-1)"}},
        {"a disabled handler takes nothing and the tap goes on up",
         [](GameObject*, GameObject* above, GameObject*) {
             // The image of above is still hit, and below is its sibling rather than its parent,
             // so the search upwards does not come across it and nothing is logged.
             above->GetComponent<PointerLog>()->SetEnabled(false);
         },
         {}},
    };
    for (const auto& c : cases) {
        auto* below = Box("below", {0, 0}, {400, 400});
        auto* above = Box("above", {50, 50}, {200, 200});
        auto* child = Box("child", {0, 0}, {50, 50}, above);
        // Off by default, so the ray meets above directly; one case turns it on again.
        child->GetComponent<Image>()->raycastTarget = false;
        Logged(below);
        Logged(above);
        c.setup(below, above, child);
        log.clear();
        Tap({50, 50});
        EXPECT_EQ(Presses(), c.expected) << c.name;
        // The boxes go before the next case builds its own, otherwise the old ones would still lie
        // under the tap.
        DestroyImmediate(below);
        DestroyImmediate(above);
    }
}

TEST_F(Events, ContentOutsideARectMaskCannotBeHit) {
    auto* viewport = Box("viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    auto* item = Box("item", {0, 80}, {100, 100}, viewport); // its upper part is scrolled out of view
    Logged(item);
    // The item spans y from 30 to 130 and the viewport ends at 100. A tap at 120 is thus inside
    // the item's own rectangle but cut off by the mask, while 50 lies inside both.
    Tap({0, 120});
    EXPECT_TRUE(Presses().empty());
    Tap({0, 50});
    EXPECT_EQ(Presses(), (Lines{"item:Down(-1)", "item:Up(-1)", "item:Click(-1)"}));
}

// Both screens use the same moves in canvas units, 9 just below the threshold and 11 just above
// it. On the smaller screen these are 4.5 and 5.5 pixels, so a threshold counted in plain pixels
// would not start the drag there.
TEST_F(Events, ADragStartsPastTheThresholdScaledByTheCanvasAndCancelsTheClick) {
    struct Case {
        int screenWidth, screenHeight;
        float shortMove, longMove; // canvas units
    };
    // At 540 x 960 a canvas unit is half a pixel: the 10 unit threshold is 5 pixels.
    for (const Case& c : {Case{1080, 1920, 9, 11}, Case{540, 960, 9, 11}}) {
        canvas->FitToScreen(c.screenWidth, c.screenHeight);
        // Read after FitToScreen, since the factor follows from the screen size just set.
        float scale = canvas->scaleFactor();
        auto* box = Box("box", {0, 0}, {300, 300});
        Logged(box);
        log.clear();
        InputEvent e;
        auto push = [&](InputEventType type, float dx) {
            e.Type = type;
            // Events carry screen pixels, so the offset in canvas units is multiplied by the scale
            // and added to the screen's centre. On the small screen 11 units give 270 + 5.5 =
            // 275.5.
            e.Position = Vector2{c.screenWidth * 0.5f + dx * scale, c.screenHeight * 0.5f};
            InputEvents::Push(e);
        };
        push(InputEventType::PointerDown, 0);
        push(InputEventType::PointerMove, c.shortMove);
        Frame();
        EXPECT_EQ(Presses(), (Lines{"box:Down(-1)"})) << "below the threshold at scale " << scale;
        push(InputEventType::PointerMove, c.longMove);
        // The long move and the release fall into the same frame. The drag must still begin and
        // move before it ends, Up comes before EndDrag, and no Click follows.
        push(InputEventType::PointerUp, c.longMove);
        Frame();
        EXPECT_EQ(Presses(), (Lines{"box:Down(-1)", "box:BeginDrag(-1)", "box:Drag(-1)", "box:Up(-1)",
                                    "box:EndDrag(-1)"}))
            << "past the threshold at scale " << scale;
        DestroyImmediate(box);
    }
}

// The press lands on the item, whose handler counts it, so the list logs no Down. Moving 40 units
// passes the threshold, and the nearest drag handler up the parents is the list, which then owns
// the drag. The list gets no Up or Click either, as the press was not its own.
TEST_F(Events, ADragOwnedByAParentTakesThePressFromTheChild) {
    auto* list = Box("list", {0, 0}, {600, 600});
    auto* item = Box("item", {0, 0}, {100, 100}, list);
    Logged(list); // takes drags
    item->AddComponent<DownOnly>();
    Logged(GameObject::Create("unused", canvas->gameObject()));
    log.clear();
    Down({0, 0});
    Move({0, 40});
    Frame();
    Move({0, 50});
    Move({0, 60}); // two moves in a frame count as one
    // The release shares the frame with the two moves, so this frame adds a single Drag followed
    // by EndDrag.
    Up({0, 60});
    Frame();
    EXPECT_EQ(Presses(), (Lines{"list:BeginDrag(-1)", "list:Drag(-1)", "list:Drag(-1)", "list:EndDrag(-1)"}));
    EXPECT_EQ(item->GetComponent<DownOnly>()->downs, 1);
}

TEST_F(Events, SeveralFingersPressAndReleaseIndependently) {
    auto* a = Box("a", {-200, 0}, {200, 200});
    auto* b = Box("b", {200, 0}, {200, 200});
    a->AddComponent<TapLog>(&log);
    b->AddComponent<TapLog>(&log);
    // The last two arguments are the pointer id and the choice of touch over mouse. The log then
    // shows these ids, 0 and 1, where mouse lines show -1.
    Down({-200, 0}, 0, true);
    Down({200, 0}, 1, true);
    Frame();
    // A finger has no hover before it lands, so Enter comes right before Down. The whole log is
    // compared here to include that.
    EXPECT_EQ(log, (Lines{"a:Enter(0)", "a:Down(0)", "b:Enter(1)", "b:Down(1)"}));
    EXPECT_EQ(Input::touchCount(), 2);
    Touch second;
    ASSERT_TRUE(Input::TryGetTouch(1, second));
    EXPECT_EQ(second.position, At({200, 0}));
    EXPECT_EQ(second.phase, TouchPhase::Began);

    log.clear();
    Up({200, 0}, 1, true);
    Frame();
    // Lifting a finger ends its hover too: Exit follows Click, and the pointer's data is gone
    // while the other finger keeps its own.
    EXPECT_EQ(log, (Lines{"b:Up(1)", "b:Click(1)", "b:Exit(1)"}));
    ASSERT_NE(eventSystem->GetPointerData(0), nullptr) << "the first finger is still down";
    EXPECT_EQ(eventSystem->GetPointerData(1), nullptr);

    log.clear();
    // 50 units is well past the drag threshold of 10 but still inside box a, which reaches from
    // -300 to -100.
    Move({-150, 0}, 0, true);
    Up({-150, 0}, 0, true);
    Frame();
    EXPECT_EQ(log, (Lines{"a:Up(0)", "a:Click(0)", "a:Exit(0)"}))
        << "without a drag handler, moving keeps the tap";
    // The count is checked one frame after the last release, so this test says nothing about its
    // value in the release frame itself.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Events, AFingerThatSlidesOffLosesTheClickAndAMouseButtonPressIsItsOwn) {
    auto* a = Box("a", {-200, 0}, {200, 200});
    auto* b = Box("b", {200, 0}, {200, 200});
    a->AddComponent<TapLog>(&log);
    b->AddComponent<TapLog>(&log);
    Down({-200, 0}, 3, true);
    Move({200, 0}, 3, true);
    Up({200, 0}, 3, true);
    Frame();
    // Hover follows the finger from a to b, but the release belongs to the object that was
    // pressed, so a gets Up. It gets no Click, because the finger was no longer over it. The last
    // Exit goes to b, where the finger was lifted.
    EXPECT_EQ(log, (Lines{"a:Enter(3)", "a:Down(3)", "a:Exit(3)", "b:Enter(3)", "a:Up(3)", "b:Exit(3)"}));

    log.clear();
    Down({200, 0}, InputEvent::kMouseRight);
    Up({200, 0}, InputEvent::kMouseRight);
    Frame();
    // The right button has its own pointer id, -2, and makes a full press with a click of its own,
    // apart from the -1 of the left button.
    EXPECT_EQ(Presses(), (Lines{"b:Down(-2)", "b:Up(-2)", "b:Click(-2)"}));
}

TEST_F(Events, TheMouseHoversWithEnterAndExitUpToTheCommonParent) {
    auto* panel = Box("panel", {0, 0}, {800, 400});
    auto* a = Box("a", {-200, 0}, {200, 200}, panel);
    auto* b = Box("b", {200, 0}, {200, 200}, panel);
    Logged(panel);
    Logged(a);
    Logged(b);
    Move({-200, 0});
    // A frame after each move matters: several moves within one frame can merge, and the stops in
    // between would leave no hover lines.
    Frame();
    Move({200, 0});
    Frame();
    Move({0, 700});
    Frame();
    // Entering runs from the child up to the panel, and so does leaving. Going from a to b stops
    // at the panel as the common parent, which therefore has one Enter and one Exit. The last
    // point, y = 700, is outside the panel's half height of 200.
    EXPECT_EQ(log, (Lines{"a:Enter(-1)", "panel:Enter(-1)", "a:Exit(-1)", "b:Enter(-1)", "b:Exit(-1)",
                          "panel:Exit(-1)"}))
        << "the panel stays entered while the pointer moves between its children";
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(Events, TheWheelScrollsWhatIsUnderThePointer) {
    auto* box = Box("box", {0, 0}, {300, 300});
    auto* logger = Logged(box);
    Wheel({10, 10}, {0, 2});
    // The second turn happens outside the box, which ends at 150, so it must not add another
    // Scroll line.
    Wheel({500, 500}, {0, 2});
    Frame();
    EXPECT_EQ(Presses(), (Lines{"box:Scroll(-1)"}));
    EXPECT_EQ(logger->lastScroll, (Vector2{0, 2}));
}

// A tap here is an observer attached to a handler interface, not a finger's tap. It hears of
// deliveries to handlers of different classes: b counts presses without logging them, yet its
// delivery is seen.
TEST_F(Events, TheTapOfAnEventKindSeesEveryDeliveryOfThatKind) {
    auto* a = Box("a", {-200, 0}, {200, 200});
    auto* b = Box("b", {200, 0}, {200, 200});
    Logged(a);
    b->AddComponent<DownOnly>();
    std::vector<std::string> seen;
    auto& tap = ExecuteEvents::TapOf<IPointerDownHandler>();
    EXPECT_EQ(ExecuteEvents::FindTap(typeid(IPointerDownHandler)), &tap);
    EXPECT_EQ(ExecuteEvents::FindTap(typeid(int)), nullptr);
    auto id = tap.Add([&](IEventSystemHandler& handler, BaseEventData& data) {
        // The handler arrives as its event interface, which is unrelated to Component by
        // inheritance, so reaching the component across the object needs a dynamic_cast.
        auto* component = dynamic_cast<Component*>(&handler);
        // The static_cast relies on this tap belonging to the pointer-down kind, whose events
        // carry PointerEventData.
        auto& pointer = static_cast<PointerEventData&>(data);
        seen.push_back(component->gameObject()->name() + "@" + std::to_string(pointer.pointerId));
    });
    Tap({-200, 0});
    Down({200, 0}, 0, true);
    Up({200, 0}, 0, true);
    Frame();
    EXPECT_EQ(seen, (Lines{"a@-1", "b@0"}));
    // The callback holds a reference to the local list, so it has to be removed before the test
    // ends. The tap afterwards proves the removal, as the list stays at two entries.
    tap.Remove(id);
    Tap({-200, 0});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Events, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    // Created before the tap so that it is listening when the handler throws.
    LogCapture capture;
    auto* box = Box("box", {0, 0}, {200, 200});
    // Added before the logger on the same object, so the exception comes up while another handler
    // for the same event is still waiting. That one must get its Down, and the later Up and Click
    // must arrive as well.
    box->AddComponent<Throwing>();
    Logged(box);
    Tap({0, 0});
    EXPECT_TRUE(capture.Contains("tile broke"));
    EXPECT_EQ(Presses(), (Lines{"box:Down(-1)", "box:Up(-1)", "box:Click(-1)"}));
}

TEST_F(Events, AnObjectDestroyedDuringItsPressGetsNoClick) {
    auto* box = Box("box", {0, 0}, {200, 200});
    Logged(box);
    Down({0, 0});
    Frame();
    // The object goes between press and release, while the pointer still has it as the pressed
    // one. The release must then reach nothing: neither Up nor Click is logged.
    DestroyImmediate(box);
    Up({0, 0});
    Frame();
    EXPECT_EQ(Presses(), (Lines{"box:Down(-1)"}));
}

TEST_F(Events, EscapeIsTheBackButton) {
    int backs = 0;
    auto id = Input::BackPressed().Add([&] { ++backs; });
    Key(KeyCode::Escape);
    Frame();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A frame without new input shows that both signals last for one frame: no second back is
    // raised, and GetKeyDown turns false.
    Frame();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // The handler refers to the local counter, and BackPressed is reached through a static
    // function rather than the fixture, so the handler is taken out before the counter goes.
    Input::BackPressed().Remove(id);
}

} // namespace
