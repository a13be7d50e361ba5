// Tasks started by a component's member functions die with the component, wherever they wait, as its
// routines do: they never resume into a destroyed component, and their frames' destructors run.
#include "engine/async/Await.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Writes to the journal when the frame holding it goes away.
struct Farewell {
    Journal* J;
    std::string Text;
    ~Farewell() { J->push_back(Text); }
};

struct Walker : Component {
    Journal* J = nullptr;
    int Steps = 0;

    Task<> WalkAsync() {
        Farewell bye{J, "walk frame gone"};
        for (;;) {
            co_await NextFrame();
            ++Steps; // would write into freed memory once the walker is gone
            J->push_back("step");
        }
    }
    Task<int> WaitAsync(Task<> other) {
        co_await other;
        co_return Steps;
    }
    Task<> SleepAsync() {
        Farewell bye{J, "sleep frame gone"};
        co_await Delay(60'000);
        J->push_back("woke");
    }
    // Destroys its own object before its first wait; the frame goes at that wait.
    Task<> DestroySelfAsync() {
        Farewell bye{J, "self frame gone"};
        DestroyImmediate(gameObject());
        co_await NextFrame();
        J->push_back("resumed after destruction");
    }
    Task<> QuickAsync() { co_return; }
};

class TaskOwnership : public ::testing::Test {
protected:
    Walker* MakeWalker() {
        auto* walker = GameObject::Create("walker")->AddComponent<Walker>();
        walker->J = &journal;
        return walker;
    }

    Journal journal;
    Engine engine;
};

TEST_F(TaskOwnership, DestroyingTheComponentTearsDownItsTasksWhereverTheyWait) {
    auto* walker = MakeWalker();
    auto walk = walker->WalkAsync();
    auto sleep = walker->SleepAsync();
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"step", "step"}));
    EXPECT_EQ(walker->OwnedTaskCount(), 2u);

    Destroy(walker->gameObject());
    engine.Step(0.016); // the walk still steps in this frame; the teardown comes at its end
    EXPECT_EQ(journal, (Journal{"step", "step", "step", "walk frame gone", "sleep frame gone"}));
    engine.RunFor(120);
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_TRUE(walk.IsCanceled()) << "a torn-down task ends canceled";
    EXPECT_TRUE(sleep.IsCanceled());
}

TEST_F(TaskOwnership, AFrameAwaitingATornDownTaskIsTornDownToo) {
    auto* walker = MakeWalker();
    auto* other = MakeWalker();
    auto walk = walker->WalkAsync();
    bool waiterGone = false;
    auto waiter = [](Task<> awaited, bool* gone) -> Task<> {
        struct Flag {
            bool* Gone;
            ~Flag() { *Gone = true; }
        } flag{gone};
        co_await awaited;
    }(walk, &waiterGone);
    auto owned = other->WaitAsync(walk);
    engine.Step(0.016);
    DestroyImmediate(walker->gameObject());
    EXPECT_TRUE(waiterGone);
    EXPECT_TRUE(waiter.IsCanceled());
    EXPECT_EQ(other->OwnedTaskCount(), 0u) << "its own waiting frame went with the awaited one";
    engine.Step(0.016);
    EXPECT_TRUE(owned.IsCanceled());
}

TEST_F(TaskOwnership, AComponentThatDestroysItselfBeforeItsFirstWaitEndsThere) {
    auto* walker = MakeWalker();
    auto task = walker->DestroySelfAsync();
    EXPECT_EQ(journal, (Journal{"self frame gone"}));
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"self frame gone"}));
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskOwnership, DeactivationLeavesTasksRunningAndFinishedOnesAreForgotten) {
    auto* walker = MakeWalker();
    auto walk = walker->WalkAsync();
    walker->gameObject()->SetActive(false); // routines stop here; tasks go on, as C# tasks do
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"step"}));
    for (int i = 0; i < 100; ++i) {
        auto quick = walker->QuickAsync();
        EXPECT_TRUE(quick.IsCompletedSuccessfully());
    }
    EXPECT_EQ(walker->OwnedTaskCount(), 1u);
    DestroyImmediate(walker->gameObject());
    EXPECT_EQ(journal, (Journal{"step", "walk frame gone"}));
}

TEST_F(TaskOwnership, ATaskOfAnotherOwnerAwaitedByTheDestroyedOneGoesOn) {
    auto* walker = MakeWalker();
    auto* sleeper = MakeWalker();
    auto sleep = sleeper->SleepAsync();
    auto waiting = walker->WaitAsync(sleep);
    DestroyImmediate(walker->gameObject());
    engine.RunFor(61);
    EXPECT_TRUE(sleep.IsCompletedSuccessfully());
    EXPECT_EQ(journal, (Journal{"woke", "sleep frame gone"}));
    EXPECT_TRUE(waiting.IsCanceled());
}

} // namespace
