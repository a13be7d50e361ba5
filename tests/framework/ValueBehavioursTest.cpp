/*
 * Exercises behaviours that listen to, change or test shared int and bool values, running them as
 * components on real game objects. Where the moment of waking matters, a test builds its object
 * inactive, adds the component, attaches listeners and then activates it, so that nothing raised
 * on waking is missed. Values are then changed directly or through a component, and the recorded
 * events are compared in order. The last steps of some tests destroy the object and check that its
 * subscriptions went with it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/values/ScriptableBoolToggle.h"
#include "framework/values/ScriptableValueBoolModifyBehaviour.h"
#include "framework/values/ScriptableValueBoolTestBehaviour.h"
#include "framework/values/ScriptableValueBoolsTestBehaviour.h"
#include "framework/values/ScriptableValueIntModifyBehaviour.h"
#include "framework/values/ScriptableValueIntTestBehaviour.h"
#include "framework/values/ScriptableValueListenChange.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework::Utility;

namespace {

class ValueBehavioursTest : public ::testing::Test {
protected:
    // Pass false when a listener has to be in place before the component wakes; with the default,
    // components are added to an object that is already active.
    engine::GameObject* Object(bool active = true) {
        auto* object = engine::GameObject::Create("values");
        object->SetActive(active);
        return object;
    }
    // Records which scene-wired event fired.
    void Watch(engine::Event<>& event, std::string name) {
        // The name is captured by value, but the list is reached through the fixture, so a watched
        // event must not be raised once the fixture is gone.
        event.Add([this, name] { fired.push_back(name); });
    }

    // The shared values outlive the scene, as data assets do in the game.
    ScriptableIntValue level{3};
    ScriptableBoolValue timer{true};
    ScriptableBoolValue on{true};
    ScriptableBoolValue off{false};
    // Has to stay below the values: members are destroyed in reverse order of declaration, so the
    // engine goes first, while the values its components point to still exist.
    engine::Engine engine;
    std::vector<std::string> fired;
};

TEST_F(ValueBehavioursTest, ListenChangeReportsAtCreationAndKeepsListeningWhileInactive) {
    auto* object = Object(false);
    auto* listen = object->AddComponent<ScriptableIntValueListenChange>(&level);
    std::vector<int> seen;
    listen->ValueChangedEvent().Add([&seen](int v) { seen.push_back(v); });
    object->SetActive(true); // created: reports the current value once
    EXPECT_EQ(seen, std::vector<int>{3});

    object->SetActive(false);
    level.SetValue(4);
    // Setting the value it already holds raises nothing, which is why 4 is expected once although
    // it is set twice while the object is inactive.
    level.SetValue(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));

    engine::DestroyImmediate(object);
    level.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    // Destroying the object, unlike deactivating it, removes the subscription. A leftover entry
    // here would be a callback into a dead component.
    EXPECT_EQ(level.ValueChanged.Count(), 0);
}

TEST_F(ValueBehavioursTest, BoolListenChangeFollowsTheValue) {
    auto* object = Object(false);
    auto* listen = object->AddComponent<ScriptableBoolValueListenChange>(&timer);
    std::vector<bool> seen;
    listen->ValueChangedEvent().Add([&seen](bool v) { seen.push_back(v); });
    object->SetActive(true);
    timer.SetValue(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ValueBehavioursTest, ModifyBehavioursAssignAndAdd) {
    auto* object = Object();
    object->AddComponent<ScriptableValueBoolModifyBehaviour>(&off)->SetValue(true);
    auto* add = object->AddComponent<ScriptableValueIntModifyBehaviour>(&level);
    add->AddValue(3);
    // 3 + 3 - 1 = 5: a negative amount subtracts, and both calls act on the shared value itself.
    add->AddValue(-1);
    EXPECT_TRUE(off.Value());
    EXPECT_EQ(level.Value(), 5);
}

TEST_F(ValueBehavioursTest, IntTestRaisesExactlyOneEventNamedFromTheStoredSide) {
    struct Case {
        int Stored, Probe;
        const char* Event;
    };
    // The stored value is the subject of the event's name: with 3 stored and 5 probed, 3 is the
    // smaller one, so "smaller" fires.
    for (const auto& c : {Case{3, 5, "smaller"}, Case{7, 5, "bigger"}, Case{5, 5, "equals"}}) {
        level.SetValue(c.Stored);
        auto* test = Object()->AddComponent<ScriptableValueIntTestBehaviour>(&level);
        Watch(test->EqualsEvent(), "equals");
        Watch(test->SmallerEvent(), "smaller");
        Watch(test->BiggerEvent(), "bigger");
        // Drops what the earlier cases recorded. The comparison with a one-element list then also
        // proves that no second event fired.
        fired.clear();
        test->Test(c.Probe);
        EXPECT_EQ(fired, std::vector<std::string>{c.Event}) << c.Stored << " vs " << c.Probe;
    }
}

TEST_F(ValueBehavioursTest, BoolTestsRunAtCreationWhenAsked) {
    auto* object = Object(false);
    auto* single = object->AddComponent<ScriptableValueBoolTestBehaviour>(&on, true, true);
    Watch(single->EqualsEvent(), "single equal");
    Watch(single->NotEqualsEvent(), "single differs");
    // The first flag asks for a test on waking, the second is the value to compare with. An empty
    // list has no bool that differs, so it counts as all equal even when compared with false.
    auto* empty = object->AddComponent<ScriptableValueBoolsTestBehaviour>(std::vector<ScriptableBoolValue*>{},
                                                                          true, false);
    Watch(empty->AllEqualsEvent(), "empty all equal");
    Watch(empty->NotEqualsEvent(), "empty differs");
    // Without the flags no test runs on waking, so neither of its events is expected after
    // activation.
    auto* mixed = object->AddComponent<ScriptableValueBoolsTestBehaviour>(std::vector{&on, &off, &on});
    Watch(mixed->AllEqualsEvent(), "mixed all equal");
    Watch(mixed->NotEqualsEvent(), "mixed differs");

    object->SetActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"single equal", "empty all equal"}));

    fired.clear();
    // One differing bool, off, is enough for a single "differs" event. The next call passes false
    // and gets "differs" from on, so the argument counts here and not the true given at creation.
    mixed->Test(true);
    single->Test(false);
    EXPECT_EQ(fired, (std::vector<std::string>{"mixed differs", "single differs"}));
}

TEST_F(ValueBehavioursTest, BoolToggleBindsBothWaysWithoutEchoes) {
    // The toggle sits on its own object, so it survives when the binding's object is destroyed
    // below.
    auto* toggle = Object()->AddComponent<engine::Toggle>();
    auto* object = Object(false);
    object->AddComponent<ScriptableBoolToggle>(&timer, toggle);
    std::vector<bool> toggleSaw;
    toggle->onValueChanged.Add([&toggleSaw](bool v) { toggleSaw.push_back(v); });
    object->SetActive(true); // first activation: the toggle takes the bool's value
    EXPECT_TRUE(toggle->isOn());

    // Another listener of the bool, added after the binding: it records where the toggle stood.
    std::vector<bool> toggleWhenBoolChanged;
    timer.ValueChanged.Add([&](IObservableValue<bool>&) { toggleWhenBoolChanged.push_back(toggle->isOn()); });

    toggle->SetIsOn(false); // the player flips it
    EXPECT_FALSE(timer.Value());
    EXPECT_EQ(toggleWhenBoolChanged, std::vector<bool>{false});
    // One entry per change: true from the first activation, false from the flip. A binding that
    // echoed the change back would add more.
    EXPECT_EQ(toggleSaw, (std::vector<bool>{true, false}));

    // Changed elsewhere: the toggle follows once; the binding, now last in the bool's list, moves it after
    // the other listener has run.
    timer.SetValue(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggleSaw, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(toggleWhenBoolChanged, (std::vector<bool>{false, false}));

    engine::DestroyImmediate(object);
    // What remains in both lists is the test's own listener, so the binding has left both sides.
    // The flip that follows therefore no longer reaches the bool.
    EXPECT_EQ(timer.ValueChanged.Count(), 1);
    EXPECT_EQ(toggle->onValueChanged.Count(), 1);
    toggle->SetIsOn(false);
    EXPECT_TRUE(timer.Value());
}

} // namespace
