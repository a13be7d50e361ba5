// The widgets screen's controls work through the input queue: pages turn by swipe and by the indicator's
// buttons, buttons count, toggles switch, grid cells mark, the list scrolls and the back button is heard.
#include "app/WidgetsScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Sets the variables in a constructor so that a fixture can have it done before its later members
// are built.
struct SoftwareVideo {
    SoftwareVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
};

// Drives the real widgets scene through the input queue. Tests find objects by name, aim at their
// centres and let frames run so that the events are handled.
class WidgetsPages : public ::testing::Test {
protected:
    // The scene must be registered before it can be loaded by name, and snap is looked up only
    // after two frames have run.
    WidgetsPages() {
        Resources::Initialize();
        InputEvents::Clear();
        pairpath::RegisterWidgetsScene(engine);
        engine.LoadScene("widgets");
        engine.RunFrames(2);
        snap = FindObjectOfType<HorizontalScrollSnap>();
    }
    // The queue is shared by all tests, so events left unread here would reach the next one.
    ~WidgetsPages() override { InputEvents::Clear(); }

    // Goes through the rectangles because everything on this screen has one. Where several objects
    // share a name, the first found wins. A missing name records a failure and throws, since
    // ASSERT macros can't be used in a function that returns a value, and callers use the result
    // unchecked.
    GameObject* Named(const std::string& name) const {
        for (auto* rect : FindObjectsOfType<RectTransform>()) {
            if (rect->gameObject()->name() == name) {
                return rect->gameObject();
            }
        }
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error("missing " + name);
    }
    static Vector2 CentreOf(const GameObject& o) {
        Rect bounds = RectTransformUtility::WorldBounds(o.transform());
        return bounds.center();
    }
    // Only queues a touch event; nothing reacts until a frame runs.
    static void Push(InputEventType type, Vector2 screen, int id = 0) {
        InputEvent e;
        e.Type = type;
        e.PointerId = id;
        e.IsTouch = true;
        e.Position = screen;
        InputEvents::Push(e);
    }
    // Press and release fall in one frame at one point, so there is no movement to be taken for a
    // drag. The object must be on the page in view.
    void Tap(const GameObject& o) {
        Vector2 p = CentreOf(o);
        Push(InputEventType::PointerDown, p);
        Push(InputEventType::PointerUp, p);
        engine.RunFrames(1);
    }
    // Moves in equal steps, one a frame, so the drag is seen as motion and not as a jump. From x
    // 400 to 150 in 5 frames the pointer passes 350, 300, 250, 200 and 150. Without the cast the
    // division would be between integers and give 0 until the last step.
    void Swipe(Vector2 from, Vector2 to, int frames = 5) {
        Push(InputEventType::PointerDown, from);
        engine.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            Push(InputEventType::PointerMove, from + (to - from) * (static_cast<float>(i) / frames));
            engine.RunFrames(1);
        }
        Push(InputEventType::PointerUp, to);
        engine.RunFrames(1);
    }
    // Lets eased moves and glides finish, in long frames (each frame draws the whole screen).
    void Settle() { engine.RunFor(2.0, 0.1); }
    // Pages count from 0. Settling matters, because centres read during the move would be out of
    // date by the time of a tap.
    void ToPage(int page) {
        snap->GoToScreen(page);
        Settle();
    }
    // For objects that carry the Text themselves. A button's caption sits on a child and is read
    // with GetComponentInChildren instead.
    std::string Label(const char* objectName) const { return Named(objectName)->GetComponent<Text>()->text; }

    // Must stay the first member: members are built in order, and the variables have to be set
    // before render is constructed.
    SoftwareVideo video;
    Engine engine;
    RenderSystem render{engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960}};
    HorizontalScrollSnap* snap = nullptr;
};

TEST_F(WidgetsPages, SwipesAndTheIndicatorTurnThreePages) {
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->ScreenCount(), 3);
    Swipe({400, 480}, {150, 480});
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1);
    // The label counts from 1 while CurrentPage counts from 0, so page 1 reads 2/3.
    EXPECT_EQ(Label("PageNumber"), "2/3");
    Tap(*Named("Next"));
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_EQ(Label("PageNumber"), "3/3");
    Tap(*Named("Previous"));
    // This press comes while the move from the first is still easing, and must count all the same:
    // page 2 goes to 0, not to 1.
    Tap(*Named("Previous"));
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 0);
}

TEST_F(WidgetsPages, ControlsAnswerTaps) {
    ToPage(1);
    Tap(*Named("Count"));
    Tap(*Named("Count"));
    // The text is compared with its markup, as it is stored and not as it is drawn.
    EXPECT_EQ(Named("Count")->GetComponentInChildren<Text>()->text, "<b>Count 2</b>");
    Tap(*Named("Locked"));
    EXPECT_EQ(Label("Status"), "Counted 2") << "the locked button stays silent";

    Tap(*Named("Music"));
    EXPECT_TRUE(Named("Music")->GetComponent<Toggle>()->isOn());
    Tap(*Named("Hard"));
    EXPECT_TRUE(Named("Hard")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(Named("Easy")->GetComponent<Toggle>()->isOn());

    // The grid shows cell (x, y) at column x, row y: (3, 2) is right of (2, 2) and below (3, 1).
    Vector2 c32 = CentreOf(*Named("3,2")), c22 = CentreOf(*Named("2,2")), c31 = CentreOf(*Named("3,1"));
    EXPECT_GT(c32.x, c22.x);
    EXPECT_NEAR(c32.y, c22.y, 0.5f);
    // Screen y grows upwards, so the lower row has the smaller y.
    EXPECT_LT(c32.y, c31.y);
    Color before = Named("3,2")->GetComponent<Image>()->color;
    Tap(*Named("3,2"));
    EXPECT_NE(Named("3,2")->GetComponent<Image>()->color, before);

    // Built by hand, since Push makes pointer events only.
    InputEvent escape;
    escape.Type = InputEventType::KeyDown;
    escape.Key = KeyCode::Escape;
    InputEvents::Push(escape);
    engine.RunFrames(1);
    EXPECT_EQ(Label("Backs"), "Back pressed 1 times");
}

TEST_F(WidgetsPages, TheListScrollsAndItsButtonsPick) {
    ToPage(2);
    auto* scroll = Named("View")->GetComponent<ScrollRect>();
    // Position 1 is the top of the list and 0 its end.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    Vector2 centre = CentreOf(*Named("View"));
    Swipe(centre, centre + Vector2{0, 200});
    Settle();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    EXPECT_EQ(snap->CurrentPage(), 2) << "an upward drag scrolls the list, not the pages";

    // Brings the last row into view, and the two frames let the layout follow before its centre is
    // read for the tap.
    scroll->SetVerticalNormalizedPosition(0);
    engine.RunFrames(2);
    auto* last = Named("Row 40");
    Tap(*last->GetComponentInChildren<Button>()->gameObject());
    EXPECT_EQ(Named("Lists")->GetComponentInChildren<Text>() != nullptr, true);
    bool picked = false;
    // Looks through all texts, so the check doesn't depend on which object shows the pick.
    for (auto* text : FindObjectsOfType<Text>()) {
        picked = picked || text->text == "Picked row 40";
    }
    EXPECT_TRUE(picked);
}

} // namespace
