// Buttons, toggles and toggle groups driven through the event system: clicks, interactable switches,
// colour tints per state, keyboard focus and submit.
#include "UiInputFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

using namespace engine;
using testing_support::UiInputTest;

namespace {

// Alpha is compared too, because the pressed and disabled tints below differ in alpha alone: 1
// against 0.5.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// The test framework builds a new fixture for each test, so both journals start empty and an exact
// comparison covers the whole test.
class Widgets : public UiInputTest {
protected:
    Button* MakeButton(const std::string& name, Vector2 centre) {
        auto* button = Box(name, centre, {200, 100})->AddComponent<Button>();
        // The name is captured by value: the parameter is a reference, and the string it refers to
        // may be gone by the time a click comes.
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    Toggle* MakeToggle(const std::string& name, Vector2 centre, ToggleGroup* group = nullptr) {
        auto* o = Box(name, centre, {100, 100});
        auto* check = Box(name + " check", {0, 0}, {60, 60}, o);
        // The mark lies over the middle of its box, exactly where the tests tap, so it is taken
        // out of the pointer hit test and the box's own image receives the press.
        check->GetComponent<Image>()->raycastTarget = false;
        auto* toggle = o->AddComponent<Toggle>();
        toggle->graphic = check->GetComponent<Image>();
        toggle->SetGroup(group);
        // The listener is added after SetGroup, so a change made while the toggle joins its group
        // is not recorded.
        toggle->onValueChanged.Add(
            [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    std::vector<std::string> clicks;
    std::vector<std::string> changes;
};

TEST_F(Widgets, AButtonClicksOnlyWhileInteractable) {
    auto* button = MakeButton("play", {0, 0});
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));

    // Each switch is tried alone. The first tap meets the button's own switch off; for the second
    // that switch is on again and just the CanvasGroup blocks. A count still at 1 proves both.
    button->SetInteractable(false);
    Tap({0, 0});
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    button->SetInteractable(true);
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks.size(), 1u);

    group->interactable = true;
    // The press is inside the button, which reaches 100 units sideways and 50 up and down from the
    // centre, while the release is far outside. The final count of 2 is the first tap plus the
    // last one.
    Down({0, 0});
    Up({400, 400}); // released elsewhere: no click
    Frame();
    Tap({0, 0});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Widgets, TheTargetGraphicIsTintedByState) {
    auto* button = MakeButton("play", {0, 0});
    auto* image = button->GetComponent<Image>();
    ASSERT_EQ(button->targetGraphic.Get(), image);
    image->color = Color{1, 0.5f, 0, 1}; // the art's own colour: the tint multiplies into it
    // Without a fade the tint is complete after a single frame, so exact colours can be compared.
    button->colors.fadeDuration = 0;
    Frame();
    EXPECT_TRUE(Near(image->color, Color{1, 0.5f, 0, 1}));

    Move({0, 0});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // The highlighted tint is 0.96 on the art's own colour: 1 becomes 0.96, 0.5 becomes 0.48 and
    // the zero blue stays zero. Pressed works the same way with 0.78, giving 0.78 and 0.39.
    EXPECT_TRUE(Near(image->color, Color{0.96f, 0.48f, 0, 1}));

    Down({0, 0});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_TRUE(Near(image->color, Color{0.78f, 0.39f, 0, 1}));

    Up({0, 0});
    // The pointer leaves after the release, so the state that remains comes from the focus and not
    // from hovering.
    Move({400, 400});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected)
        << "a click leaves the focus";

    // The button still has the focus here, so this also shows that Disabled wins over Selected.
    button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_TRUE(Near(image->color, Color{0.78f, 0.39f, 0, 0.5f}));
}

TEST_F(Widgets, TheTintFadesOverItsDuration) {
    auto* button = MakeButton("play", {0, 0});
    auto* image = button->GetComponent<Image>();
    button->colors.fadeDuration = 0.1f;
    Down({0, 0});
    Frame();
    Frames(2); // 3 of 6 frames of the fade
    // Three frames are 0.05 s of the 0.1 s fade, so half of the way from 1 to 0.78 is done: 1 -
    // 0.11 = 0.89. One frame moves the colour by about 0.037, so the tolerance of 0.02 catches a
    // fade that is a frame early or late.
    EXPECT_NEAR(image->color.r, 1 - 0.22f * 0.5f, 0.02f);
    // Seven frames in all, one more than the fade needs, so the colour must also stop at its
    // target.
    Frames(4);
    EXPECT_NEAR(image->color.r, 0.78f, 1e-3f);
}

TEST_F(Widgets, AToggleFlipsOnTapAndCallsItsListenersOnlyOnChange) {
    auto* toggle = MakeToggle("sound", {0, 0});
    auto* check = toggle->graphic.Get();
    Frame();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled()) << "the check mark shows only while on";

    Tap({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Tap({0, 0});
    toggle->SetIsOn(false); // already off: nobody is called
    // The value and the check mark change but no listener is called, which is why the journal
    // holds just the two taps.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound off"}));

    toggle->SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Widgets, AToggleGroupKeepsOneOn) {
    auto* groupObject = GameObject::Create("group", canvas->gameObject());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    auto* easy = MakeToggle("easy", {-200, 0}, group);
    auto* hard = MakeToggle("hard", {200, 0}, group);
    Frame();
    EXPECT_TRUE(easy->isOn()) << "without switching off, the first is switched on";
    // Drops whatever was recorded while the group switched its first toggle on.
    changes.clear();

    Tap({200, 0});
    // The order matters: listeners hear the old choice go off before the new one comes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"easy off", "hard on"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), hard);
    Tap({200, 0});
    EXPECT_TRUE(hard->isOn()) << "the last one on stays on";
    EXPECT_EQ(changes.size(), 2u);

    group->allowSwitchOff = true;
    Tap({200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, TabWalksTheReachableControlsInReadingOrderAndSpacePresses) {
    // The buttons are made in an order different from the expected walk (top, left, right), so
    // creation order cannot pass for reading order.
    auto* right = MakeButton("right", {300, 0});
    auto* top = MakeButton("top", {0, 300});
    auto* left = MakeButton("left", {-300, 0});
    auto* covered = MakeButton("covered", {0, -300});
    // The canvas ends 540 units right of its centre and this button starts at 1900.
    MakeButton("off screen", {2000, 0});
    // Made last and spanning 400 by 300 around the same centre, it covers the whole 200 by 100
    // button but reaches none of the others.
    Box("overlay", {0, -300}, {400, 300}); // a popup's overlay over the lower control
    Frame();
    auto focusAfter = [this](KeyCode key) {
        Key(key);
        Frame();
        return eventSystem->currentSelectedGameObject();
    };
    EXPECT_FALSE(eventSystem->focusVisible());
    EXPECT_EQ(focusAfter(KeyCode::Tab), top->gameObject());
    EXPECT_TRUE(eventSystem->focusVisible());
    EXPECT_EQ(focusAfter(KeyCode::Tab), left->gameObject());
    EXPECT_EQ(focusAfter(KeyCode::Tab), right->gameObject());
    EXPECT_EQ(focusAfter(KeyCode::Tab), top->gameObject()) << "covered and off-screen controls are skipped";
    auto* below = focusAfter(KeyCode::DownArrow);
    EXPECT_NE(below, covered->gameObject());
    // Left and right lie equally far from the top button, so either one is a valid target.
    EXPECT_TRUE(below == left->gameObject() || below == right->gameObject())
        << "the arrow passes over the covered control straight below";
    // The arrow may have gone either way, so the focus is put back to give Shift+Tab a known
    // start.
    eventSystem->SetSelectedGameObject(top->gameObject());

    // Key() sends the press and the release together, so a held Shift has to be pushed by hand.
    // Backwards from the first control the walk wraps to the last, the right button.
    InputEvent shift;
    shift.Type = InputEventType::KeyDown;
    shift.Key = KeyCode::LeftShift;
    InputEvents::Push(shift);
    EXPECT_EQ(focusAfter(KeyCode::Tab), right->gameObject());
    shift.Type = InputEventType::KeyUp;
    InputEvents::Push(shift);

    Key(KeyCode::Space);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
    Tap({-300, 0});
    EXPECT_FALSE(eventSystem->focusVisible()) << "a pointer press hides the focus frame";
}

TEST_F(Widgets, ArrowsMoveTheFocusAndEnterPressesTheFocusedControl) {
    auto* left = MakeButton("left", {-300, 0});
    auto* middle = MakeButton("middle", {0, 0});
    auto* below = MakeButton("below", {0, -300});
    MakeButton("far right", {450, 600});
    Frame();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    // With no focus yet, the arrow picks a starting control instead of moving. That is the left
    // button, although "far right" lies higher.
    Key(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), left->gameObject())
        << "the first arrow gives the focus";

    Key(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), middle->gameObject());
    Key(KeyCode::DownArrow);
    Frame();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), below->gameObject());
    Key(KeyCode::DownArrow); // nothing further down
    // Both keys wait in the queue for the same frame. The Down finds no target and leaves the
    // focus alone, so Return presses the lower button.
    Key(KeyCode::Return);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
    EXPECT_EQ(below->currentSelectionState(), Selectable::SelectionState::Pressed) << "a short pressed flash";
    // Ten frames are a sixth of a second, enough for the flash to end and the focused look to
    // return.
    Frames(10);
    EXPECT_EQ(below->currentSelectionState(), Selectable::SelectionState::Selected);

    Tap({-300, 0});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), left->gameObject()) << "a tap moves the focus too";
}

} // namespace
