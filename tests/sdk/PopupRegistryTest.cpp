// Popups found by name, shown and hidden with and without their animation, closed by the back button
// (topmost first) and by clicks according to their closing options.
#include "sdk/ui/PopupRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ui/Popup.h"

#include <gtest/gtest.h>

namespace {

using sdk::Popup;
using sdk::PopupRegistry;

// The engine member is built before the constructor body runs and torn down after the destructor
// body, so objects can be created in the one and the registry emptied in the other while an engine
// still exists.
class PopupRegistryTest : public ::testing::Test {
protected:
    PopupRegistryTest() {
        // Both are reached through static calls and can outlive a fixture, so popups or key events
        // left by an earlier test are dropped first.
        PopupRegistry::Clear();
        engine::InputEvents::Clear();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~PopupRegistryTest() override { PopupRegistry::Clear(); }

    // Builds the popup under an inactive root, so that Configure and the back option are set
    // before the root is activated. The content starts inactive as well, which makes the popup
    // begin hidden.
    Popup* MakePopup(const std::string& name, bool hideOnBack = true) {
        auto* root = engine::GameObject::Create(name);
        auto* content = engine::GameObject::Create("Content", root);
        auto* fade = content->AddComponent<engine::CanvasGroup>();
        content->SetActive(false);
        root->SetActive(false);
        auto* popup = root->AddComponent<Popup>();
        popup->Configure({name, content, fade, &content->transform()});
        popup->HideOnBackButton = hideOnBack;
        root->SetActive(true);
        return popup;
    }
    // Sends Escape down and up with a frame after each, so the press is handled before the release
    // and the next call counts as a new press.
    void PressBack() {
        engine::InputEvent e;
        e.Type = engine::InputEventType::KeyDown;
        e.Key = engine::KeyCode::Escape;
        engine::InputEvents::Push(e);
        engine.RunFrames(1);
        e.Type = engine::InputEventType::KeyUp;
        engine::InputEvents::Push(e);
        engine.RunFrames(1);
    }

    engine::Engine engine;
};

TEST_F(PopupRegistryTest, FindsPopupsByNameAndShowsTheirContent) {
    Popup* pause = MakePopup("Pause");
    EXPECT_EQ(PopupRegistry::Get("Pause"), pause);
    EXPECT_EQ(PopupRegistry::Get("Missing"), nullptr);
    EXPECT_FALSE(PopupRegistry::Show("Missing"));

    EXPECT_TRUE(PopupRegistry::Show("Pause"));
    EXPECT_TRUE(pause->IsShown());
    EXPECT_TRUE(pause->Content()->activeSelf());
    // The fade is still under way after 0.1 s and over after 0.4 s in total, so its length must
    // stay between the two.
    engine.RunFor(0.1);
    auto* fade = pause->Content()->GetComponent<engine::CanvasGroup>();
    EXPECT_GT(fade->alpha, 0.0f);
    EXPECT_LT(fade->alpha, 1.0f);
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);

    // Animated hiding keeps the content up while it fades, then deactivates it.
    pause->Hide();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(pause->Content()->activeSelf());
    engine.RunFor(0.3);
    EXPECT_FALSE(pause->Content()->activeSelf());

    pause->Show(true);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    pause->Hide(true);
    EXPECT_FALSE(pause->Content()->activeSelf());
}

TEST_F(PopupRegistryTest, BackButtonClosesTheTopmostPopupOrGoesUnclaimed) {
    Popup* lower = MakePopup("Lower");
    Popup* upper = MakePopup("Upper");
    Popup* sticky = MakePopup("Sticky", false);
    int unclaimed = 0;
    PopupRegistry::BackUnclaimed().Add([&unclaimed] { ++unclaimed; });

    lower->Show(true);
    upper->Show(true);
    PressBack();
    EXPECT_FALSE(upper->IsShown());
    EXPECT_TRUE(lower->IsShown());
    PressBack();
    EXPECT_FALSE(lower->IsShown());
    EXPECT_EQ(unclaimed, 0);
    // No popup is shown now, so the press reaches the unclaimed callback, once for the key down
    // and up together.
    PressBack();
    EXPECT_EQ(unclaimed, 1);

    // A popup that ignores the back button still keeps the press from the screen below.
    sticky->Show(true);
    PressBack();
    EXPECT_TRUE(sticky->IsShown());
    EXPECT_EQ(unclaimed, 1);

    // Destroying a popup that is still shown has to take it out of both the shown ones and the
    // name lookup, or Top and Get would return a dangling pointer.
    engine::DestroyImmediate(sticky->gameObject());
    EXPECT_EQ(PopupRegistry::Top(), nullptr);
    EXPECT_EQ(PopupRegistry::Get("Sticky"), nullptr);
}

TEST_F(PopupRegistryTest, ClicksCloseByTheClosingOptions) {
    // The first three flags are the options, the last two the expected result of a click on each
    // area. {false, true, false, true, false} sets only the overlay option and expects only the
    // overlay click to close.
    struct Case {
        bool Anywhere, Overlay, Container;
        bool ClosedByOverlay, ClosedByContainer;
    };
    for (const Case c : {Case{false, false, false, false, false}, Case{true, false, false, true, true},
                         Case{false, true, false, true, false}, Case{false, false, true, false, true}}) {
        Popup* popup = MakePopup("Options");
        popup->HideOnClickAnywhere = c.Anywhere;
        popup->HideOnClickOverlay = c.Overlay;
        popup->HideOnClickContainer = c.Container;
        popup->Show(true);
        popup->Clicked(Popup::Area::Overlay);
        EXPECT_EQ(!popup->IsShown(), c.ClosedByOverlay);
        popup->Show(true);
        popup->Clicked(Popup::Area::Container);
        EXPECT_EQ(!popup->IsShown(), c.ClosedByContainer);
        // Removed at once, since the next case uses the same name.
        engine::DestroyImmediate(popup->gameObject());
    }
}

} // namespace
