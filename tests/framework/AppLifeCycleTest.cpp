/*
 * Checks three helpers driven by the engine's frame loop: a watcher that reports changes of
 * internet reachability and the quit signal, a list of listeners called in each frame, and a
 * runner for coroutines. Tests step the engine by hand and compare what was recorded, in order,
 * with what they expect. The watcher and the runner sit on objects in the persistent scene, where
 * FindRoot looks them up by name. The helpers are reached through static functions, so each
 * fixture creates its own engine first and the tests start the helper afterwards.
 */
#include "engine/async/Await.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/AppState.h"
#include "framework/ILifeCycleFrame.h"
#include "framework/ILifeCycleLateFrame.h"
#include "framework/LifeCycleEvents.h"
#include "framework/RoutineRunner.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Framework::Utility;
using Journal = std::vector<std::string>;

namespace {

// Looks at root objects alone, not at their children, and returns the first match or null. The
// pointer is borrowed from the scene, so it must not be used after the object is destroyed.
engine::GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots()) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

// ---- AppState ----------------------------------------------------------------------------------------

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is set before the watcher starts, so the real network of the machine cannot
        // influence the test.
        engine::Application::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AppState::Initialize();
        _listener =
            AppState::ConnectionStatusChanged.Add([this](bool reachable) { changes.push_back(reachable); });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the listener writes into this
        // fixture's vector, so it has to be removed before the fixture goes away.
        AppState::ConnectionStatusChanged.Remove(_listener);
        engine::Application::SetReachabilityOverride(std::nullopt);
    }
    static void SetNetwork(engine::NetworkReachability reachability) {
        engine::Application::SetReachabilityOverride(reachability);
    }

    engine::Engine engine;
    std::vector<bool> changes;

private:
    // The id returned by Add, which TearDown needs to remove the listener again.
    engine::ListenerId _listener;
};

TEST_F(AppStateTest, RaisesOnlyOnEdgesStartingReachable) {
    engine.RunFrames(3);
    EXPECT_TRUE(changes.empty()) << "a run starts as reachable";
    EXPECT_TRUE(AppState::IsInternetReachable());

    SetNetwork(engine::NetworkReachability::NotReachable);
    // Three frames instead of one show that repeated checks of an unchanged network add no further
    // entries.
    engine.RunFrames(3);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_FALSE(AppState::IsInternetReachable());

    SetNetwork(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // These frames let the carrier network be noticed before the local one replaces it. The change
    // from one kind to the other then adds nothing after the single true.
    engine.RunFrames(3);
    SetNetwork(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.RunFrames(3);
    EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "either kind of reachability counts as up";
    EXPECT_TRUE(AppState::IsInternetReachable());
}

TEST_F(AppStateTest, LivesOnAHelperObjectKeptAcrossSceneLoads) {
    engine.RegisterScene("next", [](engine::Scene&) {});
    engine.LoadScene("next");
    EXPECT_NE(FindRoot(engine.PersistentScene(), "AppState"), nullptr);
    // Finding the object shows just that it exists; a network change after the load shows that its
    // component still runs.
    SetNetwork(engine::NetworkReachability::NotReachable);
    engine.Step(0.016);
    EXPECT_EQ(changes, (std::vector<bool>{false})) << "still checks after the load";
}

TEST_F(AppStateTest, QuittingIsSeenWhileTheComponentLives) {
    EXPECT_FALSE(AppState::IsQuitting);
    engine::Application::NotifyQuit();
    EXPECT_TRUE(AppState::IsQuitting);

    // The flag is static and keeps its value, so it is reset by hand to make the second quit
    // signal distinguishable from the first.
    AppState::IsQuitting = false;
    // Destroyed immediately because no frame is stepped before the next signal.
    engine::DestroyImmediate(FindRoot(engine.PersistentScene(), "AppState"));
    engine::Application::NotifyQuit();
    EXPECT_FALSE(AppState::IsQuitting) << "the destroyed component no longer listens";
}

// ---- LifeCycleEvents ---------------------------------------------------------------------------------

class FrameOnly : public ILifeCycleFrame {
public:
    FrameOnly(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void DoFrame() override {
        _journal.push_back(_name + ".frame");
        // Removal from inside the callback changes the list while it is being walked, which is the
        // case one test below needs.
        if (RemoveSelfOnFrame) {
            LifeCycleEvents::RemoveListener(this);
        }
    }
    bool RemoveSelfOnFrame = false;

private:
    Journal& _journal;
    std::string _name;
};

// Registered once, it is called in both phases of a frame.
class FrameAndLate : public ILifeCycleFrame, public ILifeCycleLateFrame {
public:
    FrameAndLate(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void DoFrame() override { _journal.push_back(_name + ".frame"); }
    void DoLateFrame() override { _journal.push_back(_name + ".late"); }

private:
    Journal& _journal;
    std::string _name;
};

// An ordinary component whose entry marks where component updates fall between the two listener
// phases.
class UpdateNote : public engine::Component {
public:
    explicit UpdateNote(Journal& journal) : _journal(journal) {}
    void Update() override { _journal.push_back("component.update"); }

private:
    Journal& _journal;
};

class LifeCycleEventsTest : public ::testing::Test {
protected:
    // Runs for each test, after the fixture's engine has been constructed as a member.
    void SetUp() override { LifeCycleEvents::AutoInitialize(); }
    void TearDown() override {
        for (auto* listener : added) {
            LifeCycleEvents::RemoveListener(listener);
        }
    }
    void Add(ILifeCycleEvent* listener) {
        LifeCycleEvents::AddListener(listener);
        added.push_back(listener);
    }

    engine::Engine engine;
    Journal journal;
    std::vector<ILifeCycleEvent*> added;
};

TEST_F(LifeCycleEventsTest, CallsInReverseOrderOnceEachAndLateAfterComponents) {
    FrameOnly a(journal, "a");
    FrameAndLate b(journal, "b");
    Add(&a);
    Add(&b);
    // The second registration of the same listener must neither add a call nor change its place:
    // moved to the end, a would come before b.
    Add(&a);
    engine::GameObject::Create("late comer")->AddComponent<UpdateNote>(journal);
    engine.Step(0.016);
    // The listener added last is called first. Frame listeners precede component updates and late
    // ones follow them.
    EXPECT_EQ(journal, (Journal{"b.frame", "a.frame", "component.update", "b.late"}));
}

TEST_F(LifeCycleEventsTest, ListenerRemovingItselfDoesNotDisturbTheWalk) {
    FrameOnly first(journal, "first"), middle(journal, "middle"), last(journal, "last");
    // The one in the middle removes itself, so a neighbour on either side would reveal a skipped
    // or repeated call. The second step shows that the removal lasts.
    middle.RemoveSelfOnFrame = true;
    Add(&first);
    Add(&middle);
    Add(&last);
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"last.frame", "middle.frame", "first.frame"}));
    journal.clear();
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"last.frame", "first.frame"}));
}

TEST_F(LifeCycleEventsTest, RemovedListenerIsNotCalled) {
    FrameAndLate b(journal, "b");
    Add(&b);
    LifeCycleEvents::RemoveListener(&b);
    // Removing a listener that is no longer registered has no effect.
    LifeCycleEvents::RemoveListener(&b);
    engine.Step(0.016);
    EXPECT_TRUE(journal.empty());
}

// ---- RoutineRunner -----------------------------------------------------------------------------------

engine::Routine CountFrames(int* frames) {
    // Counts before waiting, so the count is 1 as soon as the routine starts and grows by one per
    // frame: 3 after two frames. The loop has no end of its own, so the counter must live as long
    // as the routine can be resumed.
    for (;;) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    // Finds the runner without creating one, unlike LazyInstance, so tests can check that it is
    // absent.
    engine::GameObject* Runner() { return FindRoot(engine.PersistentScene(), "RoutineRunner"); }
    engine::Engine engine;
};

TEST_F(RoutineRunnerTest, StoppingWithoutARunnerCreatesNone) {
    // No routine was started, so there is nothing to stop and no reason to create a runner.
    RoutineRunner::StopRoutineStatic(engine::RoutineHandle{42});
    EXPECT_EQ(Runner(), nullptr);
}

TEST_F(RoutineRunnerTest, CallbackWithoutActionFailsBeforeStartingAnything) {
    try {
        RoutineRunner::YieldAnCallback(std::nullopt, nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message is exactly the name of the rejected parameter. The absent runner afterwards
        // shows that the argument is checked before anything is created.
        EXPECT_STREQ(e.what(), "action");
    }
    EXPECT_EQ(Runner(), nullptr);
}

TEST_F(RoutineRunnerTest, CallbackRunsOnceAfterItsWait) {
    int nextFrame = 0, afterHalfSecond = 0;
    // An empty wait means the next frame.
    RoutineRunner::YieldAnCallback(std::nullopt, [&] { ++nextFrame; });
    RoutineRunner::YieldAnCallback(engine::WaitForSeconds(0.5f), [&] { ++afterHalfSecond; });
    EXPECT_EQ(nextFrame, 0) << "nothing runs before the next frame";
    engine.Step(0.1);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_EQ(afterHalfSecond, 0);
    // The steps add up to 0.1 s, then 0.4 s, and the fifth reaches 0.5 s, when the timed callback
    // is due. The ten frames at the end show that neither callback repeats.
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(afterHalfSecond, 0);
    engine.Step(0.1);
    EXPECT_EQ(afterHalfSecond, 1);
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_EQ(afterHalfSecond, 1);
}

TEST_F(RoutineRunnerTest, RoutinesSurviveSceneLoadsAndStopOnRequest) {
    int frames = 0;
    auto handle = RoutineRunner::StartRoutineStatic(CountFrames(&frames));
    EXPECT_EQ(frames, 1) << "a routine runs to its first wait at once";
    engine.RegisterScene("next", [](engine::Scene&) {});
    engine.LoadScene("next");
    engine.RunFrames(2);
    // One count at the start and one for each of the two frames after the load.
    EXPECT_EQ(frames, 3);
    RoutineRunner::StopRoutineStatic(handle);
    engine.RunFrames(2);
    EXPECT_EQ(frames, 3);
}

TEST_F(RoutineRunnerTest, RunnerIsMadeAgainAfterItsObjectWasDestroyed) {
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<RoutineRunner> first = RoutineRunner::LazyInstance();
    EXPECT_EQ(RoutineRunner::LazyInstance(), first.Get()) << "one runner while it lives";
    engine::Destroy(first->gameObject());
    // Destroy takes effect with the frame, so a step is needed before the reference is empty.
    engine.Step(0.016);
    ASSERT_FALSE(first);
    engine::Ref<RoutineRunner> second = RoutineRunner::LazyInstance();
    ASSERT_TRUE(second);
    // Ids are compared because a new object may be given the address of the old one.
    EXPECT_NE(second.Id(), first.Id());
    int frames = 0;
    RoutineRunner::StartRoutineStatic(CountFrames(&frames));
    engine.Step(0.016);
    // One count at the start and one from the step, so the new runner really drives its routines.
    EXPECT_EQ(frames, 2);
}

} // namespace
