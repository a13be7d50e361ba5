/*
 * Checks delayed calls, routines and the order of work within a frame by moving a virtual clock in
 * fixed steps. Callbacks and routines append to a journal, or to a local list of drawn numbers,
 * and the tests compare that record with the one expected for the time passed. The fixture
 * supplies one plain component to hang the work on, since both calls and routines end with the
 * object that owns them.
 */
#include "common/LogCapture.h"
#include "common/Recorder.h"
#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class Schedule : public ::testing::Test {
protected:
    Journal journal;
    Engine engine;
    // Initializers run in declaration order: the object is made once the engine exists, and the
    // component needs the object, so the order must stay.
    GameObject* object = GameObject::Create("owner");
    Component* owner = object->AddComponent<Component>();
};

TEST_F(Schedule, InvokeRunsOnceWhenDueAndCanBeCancelled) {
    owner->Invoke("EndTutorial", 2.0f, [&] { journal.push_back("EndTutorial"); });
    owner->Invoke("Other", 1.0f, [&] { journal.push_back("Other"); });
    EXPECT_TRUE(owner->IsInvoking("EndTutorial"));
    engine.RunFor(1.5);
    EXPECT_EQ(journal, (Journal{"Other"}));
    owner->CancelInvoke("EndTutorial");
    EXPECT_FALSE(owner->IsInvoking("EndTutorial"));
    engine.RunFor(2);
    EXPECT_EQ(journal, (Journal{"Other"}));
}

TEST_F(Schedule, InvokeUsesScaledTimeAndDiesWithItsOwner) {
    Time::SetTimeScale(0.5f);
    owner->Invoke("Tick", 1.0f, [&] { journal.push_back("Tick"); });
    engine.RunFor(1.5);
    EXPECT_TRUE(journal.empty()) << "half speed: only 0.75 s of game time";
    // Another 0.6 s adds 0.3 s of game time: 0.75 + 0.3 = 1.05, just past the one-second delay.
    engine.RunFor(0.6);
    EXPECT_EQ(journal.size(), 1u);
    owner->InvokeRepeating("Again", 0.5f, 1, [&] { journal.push_back("Again"); });
    Destroy(object);
    engine.RunFor(3);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(engine.PendingInvokeCount(), 0u);
}

TEST_F(Schedule, InvokeCancelledByAnEarlierCallInTheSameFrameDoesNotRun) {
    owner->Invoke("First", 0.5f, [&] {
        // Both calls are due in the same frame, so the cancel has to reach a call that is already
        // due.
        owner->CancelInvoke("Second");
        journal.push_back("First");
    });
    owner->Invoke("Second", 0.5f, [&] { journal.push_back("Second"); });
    engine.RunFor(1);
    EXPECT_EQ(journal, (Journal{"First"}));
}

Routine Counting(Journal& journal) {
    for (int i = 0;; ++i) {
        journal.push_back("step " + std::to_string(i));
        co_await NextFrame();
    }
}

TEST_F(Schedule, RoutinesStepEachFrameAndStopWithTheirObject) {
    owner->StartCoroutine(Counting(journal));
    EXPECT_EQ(journal, (Journal{"step 0"})) << "runs to its first wait at once";
    engine.RunFrames(2);
    EXPECT_EQ(journal.size(), 3u);
    object->SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(journal.size(), 3u) << "deactivation stops every routine of the object";
    object->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(journal.size(), 3u) << "a stopped routine does not come back";
}

TEST_F(Schedule, StopCoroutineAndWaitForSeconds) {
    auto handle = owner->StartCoroutine(Counting(journal));
    owner->StartCoroutine([](Journal& j) -> Routine {
        co_await WaitForSeconds(1.0f);
        j.push_back("a second later");
    }(journal));
    // One step takes the counter to step 1; stopping by handle then leaves the other routine of
    // the same component waiting.
    engine.Step(0.016);
    owner->StopCoroutine(handle);
    engine.RunFor(1.2);
    EXPECT_EQ(journal, (Journal{"step 0", "step 1", "a second later"}));
}

TEST_F(Schedule, RoutineOnInactiveObjectIsRefused) {
    object->SetActive(false);
    LogCapture capture;
    // The routine object is built before it can be refused; the empty journal shows that its body
    // doesn't run until it is started, unlike a task's.
    EXPECT_FALSE(owner->StartCoroutine(Counting(journal)));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(Schedule, FrameOrderWithinOneStep) {
    struct Phases : Component {
        Journal* j;
        explicit Phases(Journal* journal) : j(journal) {}
        void Start() override {
            // 0.01 s is shorter than a 0.016 s step, so the call is due in the very next frame.
            Invoke("invoke", 0.01f, [this] { j->push_back("invoke"); });
            StartCoroutine([](Journal* jj) -> Routine {
                co_await NextFrame();
                jj->push_back("routine");
            }(j));
            [](Journal* jj) -> Task<void> {
                co_await NextFrame();
                jj->push_back("task");
                co_await EndOfFrame();
                jj->push_back("end of frame");
            }(j);
        }
        void Update() override { j->push_back("Update"); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
    };
    object->AddComponent<Phases>(&journal);
    engine.AddPhaseCallback(FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    // The first frame runs Start, which sets up the waits; its entries are cleared so that the
    // second frame is compared alone.
    engine.Step(0.016);
    journal.clear();
    engine.Step(0.016);
    EXPECT_EQ(journal,
              (Journal{"Update", "invoke", "routine", "task", "tweens", "LateUpdate", "end of frame"}));
}

TEST(VirtualClock, SameSeedAndStepsGiveTheSameRun) {
    auto run = [] {
        Engine engine;
        Random::InitState(1234);
        std::vector<int> seen;
        auto* o = GameObject::Create("o");
        auto* c = o->AddComponent<Component>();
        c->InvokeRepeating("draw", 0.1f, 0.25f, [&] { seen.push_back(Random::Range(0, 100)); });
        // Three seconds in default steps of 1/60 s make 180 frames. Both runs build their own
        // engine, so the clock starts from zero again.
        engine.RunFor(3);
        seen.push_back(static_cast<int>(Time::frameCount()));
        seen.push_back(static_cast<int>(Time::time() * 1000 + 0.5));
        return seen;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first[first.size() - 2], 180);
    EXPECT_EQ(first.back(), 3000);
}

TEST(RandomSource, RangesKeepTheirBounds) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its upper bound, while the float range below may reach it.
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
