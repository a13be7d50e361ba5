// The small components scene data binds: toggled object groups, debug-only objects, life events and
// links.
#include "common/LogCapture.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/ExternalLinkButton.h"
#include "ui/ObjectLifeEvents.h"
#include "ui/ShowOnlyInDebugBuild.h"
#include "ui/ToggleObjectEnabler.h"

#include <gtest/gtest.h>
#include <string>

using namespace pairpath;
using engine::GameObject;

namespace {

// The debug flag is shared by the whole process, so the fixture reads it before a test body runs
// and puts it back afterwards; otherwise one test's setting would leak into the next.
class SceneBehavioursTest : public ::testing::Test {
protected:
    ~SceneBehavioursTest() override { engine::Application::SetDebugBuild(_wasDebug); }
    std::string seen; // outlives the engine, whose teardown still disables components
    engine::Engine engine;
    bool _wasDebug = engine::Application::isDebugBuild();
};

TEST_F(SceneBehavioursTest, ToggleEnablerMatchesAnOffToggleBeforeTheFirstFrameIsDrawn) {
    auto* root = GameObject::Create("switch");
    // Kept inactive until the toggle state and both lists are set, so the enabler first wakes with
    // its data complete.
    root->SetActive(false);
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    auto* on = GameObject::Create("on");
    auto* off = GameObject::Create("off");
    auto* both = GameObject::Create("both");
    // "on" starts active and "off" inactive, the opposite of what an off toggle asks for, so the
    // expectations hold only if the enabler has acted without any change event from the toggle.
    off->SetActive(false);
    auto* enabler = root->AddComponent<ToggleObjectEnabler>();
    enabler->goDirect = {on, both};
    // "both" sits in the two lists, so the result shows which is applied last: with the toggle off
    // it gets false and then true, with it on true and then false.
    enabler->goInverse = {off, both};
    root->SetActive(true);
    engine.Step(0.01);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(both->activeSelf()); // the "off" group wins

    toggle->SetIsOn(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FALSE(both->activeSelf());
}

TEST_F(SceneBehavioursTest, DebugOnlyObjectsFollowTheBuild) {
    for (bool debugBuild : {false, true}) {
        // Set before the object is created, so the component sees the intended build from its
        // first moment.
        engine::Application::SetDebugBuild(debugBuild);
        auto* cheat = GameObject::Create("cheat");
        cheat->AddComponent<ShowOnlyInDebugBuild>();
        engine.RunFor(0.1);
        EXPECT_EQ(cheat->activeSelf(), debugBuild);
    }
}

TEST_F(SceneBehavioursTest, LifeEventsRaiseStartOnceAndEnableBeforeIt) {
    auto* object = GameObject::Create("panel");
    object->SetActive(false);
    auto* events = object->AddComponent<ObjectLifeEvents>();
    events->_start.Add([&] { seen += "S"; });
    events->_enable.Add([&] { seen += "E"; });
    events->_disable.Add([&] { seen += "D"; });
    object->SetActive(true);
    engine.Step(0.01);
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(0.01);
    events->SetEnabled(false);
    events->SetEnabled(true);
    engine.Step(0.01);
    // Activation and the first step give "ES"; hiding and showing the object adds "DE", and
    // switching the component off and on adds another "DE". No second "S" appears, although frames
    // run after each return.
    EXPECT_EQ(seen, "ESDEDE");
}

TEST_F(SceneBehavioursTest, LinkButtonOpensOnlyWebAddresses) {
    engine::LogCapture log;
    auto* object = GameObject::Create("terms");
    auto* button = object->AddComponent<engine::Button>();
    auto* link = object->AddComponent<ExternalLinkButton>();
    link->link = "file:///etc/passwd";
    engine.Step(0.01);
    // The test never assigns this reference: the component has found the button on its own object
    // by the end of the first step.
    EXPECT_EQ(link->button.Get(), button);
    button->onClick.Invoke();
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

} // namespace
