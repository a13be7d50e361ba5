/*
 * Runs coroutine tasks against an engine that is stepped by hand and checks when their parts
 * execute, how they finish and what gets logged. The coroutines write to a journal, so one
 * comparison covers both what ran and in which order. A task runs up to its first unfinished wait
 * inside the call that creates it; later parts run during Step or RunFrames, or inside the call
 * that answers a completion source. The teardown tests create the engine in an inner scope to see
 * what its destruction does to tasks still waiting.
 */
#include "common/LogCapture.h"
#include "engine/async/Await.h"
#include "engine/async/Task.h"
#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class Async : public ::testing::Test {
protected:
    Journal journal;
    // Declared after the journal, so it is destroyed first and coroutine frames torn down with it
    // can still write there.
    Engine engine;
};

Task<int> ValueAfterFrames(Journal& journal, int frames, int value) {
    journal.push_back("begin " + std::to_string(value));
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    journal.push_back("end " + std::to_string(value));
    co_return value;
}

Task<void> Sum(Journal& journal, int& out) {
    int a = co_await ValueAfterFrames(journal, 1, 1);
    // This call is made after the first value has arrived, so the waits add up: 1 + 2 = 3 frames
    // before out becomes 3.
    int b = co_await ValueAfterFrames(journal, 2, 2);
    out = a + b;
}

TEST_F(Async, TasksStartEagerlyAndResumeInLaterFrames) {
    int out = 0;
    auto task = Sum(journal, out);
    EXPECT_EQ(journal, (Journal{"begin 1"})) << "runs until its first wait at once";
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"begin 1", "end 1", "begin 2"}));
    engine.Step(0.016);
    EXPECT_FALSE(task.IsCompleted());
    engine.Step(0.016);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(out, 3);
}

Task<void> Fails() {
    co_await NextFrame();
    throw std::runtime_error("Fail!");
}

Task<std::string> Catches() {
    try {
        // Awaiting rethrows the stored exception here, inside the try, which also counts as
        // observing the failure.
        co_await Fails();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

TEST_F(Async, FailurePropagatesToTheAwaiter) {
    LogCapture capture;
    auto task = Catches();
    engine.RunFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), "caught Fail!");
    EXPECT_FALSE(capture.Contains("Fail!")) << "an observed failure is not logged";
}

TEST_F(Async, FailureNobodyAwaitsIsLogged) {
    LogCapture capture;
    // The returned task is dropped at once, yet the coroutine goes on and throws in a later frame
    // with nobody left to receive it.
    Fails();
    engine.RunFrames(2);
    EXPECT_EQ(capture.Count("Fail!"), 1);
}

Task<void> WaitsForDelay(Journal& journal, int ms, CancellationToken token) {
    try {
        co_await Delay(ms, token);
        // Adding 0.5 rounds to the nearest millisecond; a clock reading of 99.99 ms would
        // otherwise be cut to 99.
        journal.push_back("delay done at " +
                          std::to_string(static_cast<int>(Time::unscaledTime() * 1000 + 0.5)));
    } catch (const OperationCanceledException&) {
        journal.push_back("canceled");
        // Rethrowing is what makes the task end as canceled; swallowing the exception would
        // complete it successfully.
        throw;
    }
}

TEST_F(Async, DelayFollowsTheVirtualClockAndCancellationStopsIt) {
    CancellationTokenSource source;
    auto done = WaitsForDelay(journal, 100, {});
    auto canceled = WaitsForDelay(journal, 100, source.Token());
    // Five frames reach 50 ms, halfway through both delays, so the cancel lands before either is
    // due; ten more reach 150 ms.
    engine.RunFrames(5, 0.01);
    source.Cancel();
    engine.RunFrames(10, 0.01);
    EXPECT_EQ(journal, (Journal{"canceled", "delay done at 100"}));
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(canceled.IsFaulted());
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

TEST_F(Async, CanceledTaskNobodyAwaitsIsNotAnError) {
    LogCapture capture;
    CancellationTokenSource source;
    source.Cancel();
    // The token is canceled before the delay begins and the task is discarded, yet cancellation
    // leaves the log empty, unlike a failure.
    WaitsForDelay(journal, 10, source.Token());
    engine.RunFrames(2);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Async, WaitUntilAndEndOfFrame) {
    bool flag = false;
    // Coroutine lambdas take what they need as parameters: captures would die with the lambda object.
    auto waiter = [](bool* seen, Journal* j) -> Task<void> {
        co_await WaitUntil([seen] { return *seen; });
        j->push_back("flag seen");
        co_await EndOfFrame();
        j->push_back("end of frame");
    }(&flag, &journal);
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    flag = true;
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"flag seen", "end of frame"}));
    EXPECT_TRUE(waiter.IsCompleted());
}

TEST_F(Async, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
    std::vector<Task<int>> values;
    values.push_back(ValueAfterFrames(journal, 3, 30));
    values.push_back(ValueAfterFrames(journal, 1, 10));
    auto all = WhenAll(std::move(values));
    engine.RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    engine.RunFrames(1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    // Results follow the order of the input, although the task giving 10 finished two frames
    // earlier.
    EXPECT_EQ(all.Result(), (std::vector<int>{30, 10}));

    std::vector<Task<void>> mixed;
    mixed.push_back(Fails());
    mixed.push_back(WaitsForDelay(journal, 50, {}));
    auto failing = WhenAll(std::move(mixed));
    engine.RunFrames(2);
    EXPECT_FALSE(failing.IsCompleted()) << "waits for the slower task even after a failure";
    engine.RunFrames(4);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failing.Exception()), std::runtime_error);
}

TEST_F(Async, CompletionSourceResumesItsAwaiter) {
    TaskCompletionSource<int> answer;
    auto asker = [](Task<int> question, Journal* j) -> Task<void> {
        int value = co_await question;
        j->push_back("answer " + std::to_string(value));
    }(answer.GetTask(), &journal);
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // The awaiter resumes inside this call: no frame is stepped before the journal is checked. A
    // second answer is refused and changes nothing.
    EXPECT_TRUE(answer.TrySetResult(42));
    EXPECT_FALSE(answer.TrySetResult(43));
    EXPECT_EQ(journal, (Journal{"answer 42"}));
}

// Two parts of a screen may wait for the same answer; both go on once it comes.
TEST_F(Async, EveryAwaiterOfOneTaskResumes) {
    TaskCompletionSource<int> answer;
    auto waiter = [](Task<int> question, Journal* j, std::string name) -> Task<void> {
        int value = co_await question;
        j->push_back(name + " " + std::to_string(value));
    };
    auto first = waiter(answer.GetTask(), &journal, "first");
    auto second = waiter(answer.GetTask(), &journal, "second");
    answer.TrySetResult(7);
    EXPECT_EQ(journal, (Journal{"first 7", "second 7"}));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

TEST_F(Async, PostedWorkRunsOnTheNextFrame) {
    Scheduler::Current().Post([&] { journal.push_back("posted"); });
    EXPECT_TRUE(journal.empty());
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"posted"}));
}

// A completion source that goes away unanswered (its popup destroyed, the engine shut down during a
// scene load) can never finish its task: the frames awaiting it are torn down instead of leaking.
TEST(AsyncTeardown, AnswerThatCanNeverComeTearsDownItsAwaiters) {
    Journal journal;
    auto waiter = [](Task<void> answer, Journal* j, std::string name) -> Task<void> {
        // Its destructor writes when the coroutine frame is destroyed, so a teardown shows in the
        // journal even though the code after the wait doesn't run.
        struct Guard {
            Journal* j;
            std::string name;
            ~Guard() { j->push_back(name + " gone"); }
        } guard{j, name};
        co_await answer;
        j->push_back(name + " answered");
    };
    {
        Engine engine;
        engine.RegisterScene("game", [](Scene&) {});
        auto load = waiter(engine.LoadSceneAsync("game"), &journal, "load");
        {
            TaskCompletionSource<void> popup;
            auto copy = popup;
            auto question = waiter(popup.GetTask(), &journal, "popup");
            // Replaces one of two handles to the same unanswered task; the copy keeps it
            // answerable until the inner scope ends.
            popup = TaskCompletionSource<void>();
            EXPECT_TRUE(journal.empty()) << "a copy of the source can still answer";
        }
        EXPECT_EQ(journal, (Journal{"popup gone"}));
    }
    EXPECT_EQ(journal, (Journal{"popup gone", "load gone"}));
}

TEST(AsyncTeardown, EngineShutdownTearsDownWaitingTasks) {
    Journal journal;
    {
        Engine engine;
        auto task = [](Journal* j) -> Task<void> {
            struct Guard {
                Journal* j;
                ~Guard() { j->push_back("frame gone"); }
            } guard{j};
            // Ten seconds against a single 16 ms step: the task is sure to be waiting when the
            // engine goes.
            co_await Delay(10000);
            j->push_back("never");
        }(&journal);
        engine.Step(0.016);
    }
    EXPECT_EQ(journal, (Journal{"frame gone"}));
}

} // namespace

namespace {

TEST(AsyncEdges, AThrowingConditionFailsItsWaiterAndTheFrameGoesOn) {
    Engine engine;
    auto waiter = []() -> Task<void> {
        auto wait = WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
        co_await wait;
    }();
    // Shares the frame with the broken condition; an exception escaping the engine's pass would
    // leave this task unfinished.
    auto other = []() -> Task<void> { co_await NextFrame(); }();
    engine.Step(0.016);
    EXPECT_TRUE(waiter.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(waiter.Exception()), std::runtime_error);
    EXPECT_TRUE(other.IsCompletedSuccessfully()) << "the other waits of that pass still ran";
}

TEST(AsyncDeathTest, ResultOfAnUnfinishedTaskAborts) {
    Engine engine;
    auto pending = []() -> Task<int> {
        co_await NextFrame();
        co_return 1;
    }();
    // The death check runs in a child process, so here the task is still pending and can finish in
    // the next step.
    EXPECT_DEATH((void)pending.Result(), "Result of a task that has not finished");
    engine.Step(0.016);
    EXPECT_EQ(pending.Result(), 1);
}

TEST(EnginePhases, ACallbackRemovedByAnEarlierOneDoesNotRun) {
    Engine engine;
    int second = 0;
    int secondId = 0;
    // Captures the id by reference because it is assigned in the next statement, after this lambda
    // is made but before it runs.
    engine.AddPhaseCallback(FramePhase::Render, [&] { engine.RemovePhaseCallback(secondId); });
    secondId = engine.AddPhaseCallback(FramePhase::Render, [&] { ++second; });
    engine.Step(0.016);
    EXPECT_EQ(second, 0);
}

} // namespace
