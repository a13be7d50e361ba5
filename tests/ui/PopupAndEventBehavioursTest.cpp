// Scene components that reach the UI navigation layer: a popup opened by name with its closing options,
// and named events sent with their sender.
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/ui/GameEvents.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "ui/PopupOpen.h"
#include "ui/SendGameEventBehaviour.h"

#include <gtest/gtest.h>
#include <string>

using namespace pairpath;
using engine::GameObject;

namespace {

// The popup registry and the event table are static, so both are cleared before and after each
// test. Otherwise a popup or listener from one test could be found by the next.
class PopupAndEventBehavioursTest : public ::testing::Test {
protected:
    PopupAndEventBehavioursTest() {
        sdk::PopupRegistry::Clear();
        sdk::GameEvents::Clear();
    }
    ~PopupAndEventBehavioursTest() override {
        sdk::PopupRegistry::Clear();
        sdk::GameEvents::Clear();
    }

    // Builds a hidden popup that is found by the name passed to Configure; naming the object the
    // same is only a convenience. The fade group sits on the content, which is where the tests
    // read the opacity.
    sdk::Popup* MakePopup(const std::string& name) {
        auto* root = GameObject::Create(name);
        auto* content = GameObject::Create("Content", root);
        auto* fade = content->AddComponent<engine::CanvasGroup>();
        content->SetActive(false);
        auto* popup = root->AddComponent<sdk::Popup>();
        popup->Configure({name, content, fade, &content->transform()});
        return popup;
    }

    engine::Engine engine;
};

TEST_F(PopupAndEventBehavioursTest, OpenerShowsThePopupAnimatedWithItsClosingOptions) {
    auto* settings = MakePopup("Settings");
    auto* opener = GameObject::Create("gear")->AddComponent<PopupOpen>();
    opener->PopupName = "Settings";
    opener->HideOnBackButton = true;
    opener->HideOnClickOverlay = true;
    engine.Step(0.01);
    opener->Open();
    EXPECT_TRUE(settings->IsShown());
    EXPECT_TRUE(settings->HideOnBackButton);
    EXPECT_TRUE(settings->HideOnClickOverlay);
    // The two options left unset on the opener must stay false on the popup, so options are
    // carried over one by one.
    EXPECT_FALSE(settings->HideOnClickAnywhere);
    EXPECT_FALSE(settings->HideOnClickContainer);
    // The popup counts as shown from the moment of the call, while its opacity is still on the way
    // to 1.
    EXPECT_LT(settings->Content()->GetComponent<engine::CanvasGroup>()->alpha, 1) << "animated, not at once";
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(settings->Content()->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(PopupAndEventBehavioursTest, OpenerOfAnUnknownPopupDoesNothingAndSaysNothing) {
    engine::LogCapture log;
    auto* opener = GameObject::Create("gear")->AddComponent<PopupOpen>();
    opener->PopupName = "Nowhere";
    opener->Open();
    EXPECT_TRUE(log.Lines().empty());
    // A name that matches no popup must not leave an entry on the stack either.
    EXPECT_EQ(sdk::PopupRegistry::Top(), nullptr);
}

TEST_F(PopupAndEventBehavioursTest, EventIsSentByNameWithItsObject) {
    auto* button = GameObject::Create("tutorial button");
    auto* sender = button->AddComponent<SendGameEventBehaviour>();
    GameObject* heardFrom = nullptr;
    int heard = 0;
    // The handler refers to locals of this test, so events may be sent only while the test body
    // runs.
    sdk::GameEvents::On("PlayTutorial").Add([&](GameObject* source) {
        heardFrom = source;
        ++heard;
    });
    sender->Execute("PlayTutorial");
    // Nobody listens for this name. The count staying at 1 shows that listeners hear only their
    // own event.
    sender->Execute("Shuffle");
    EXPECT_EQ(heard, 1);
    // The source is the object that carries the component, not something the caller passes in.
    EXPECT_EQ(heardFrom, button);
}

} // namespace
