/*
 * Drives the analytics queue from logging to posting, with a store in a temporary folder and a
 * loopback server as the receiver. The fixture opens the store without an upload address, so a
 * test decides for itself when posting may begin. Time passes by stepping the engine, and a test
 * that waits for a post steps until the result shows at the server or in the store. Closing and
 * opening on the same folder stands for a restart of the game.
 */
#include "sdk/backend/Analytics.h"

#include "common/LogCapture.h"
#include "common/LoopbackServer.h"
#include "common/StepUntil.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using sdk::Analytics;
using sdk::AnalyticsParameter;
using testing_support::StepUntil;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Analytics::Open(folder.Path())); }
    void TearDown() override {
        // Analytics is reached through static calls, so an address left set could carry over into
        // the next test.
        Analytics::SetUploadUrl("");
        Analytics::Close();
    }

    // The index counts POST requests in arrival order; other methods are left out. An index past
    // the last post throws from at(), which gtest reports as a failure of the test.
    nlohmann::json PostedBatch(int index) const {
        std::vector<nlohmann::json> posts;
        for (const auto& request : server.Requests()) {
            if (request.Method == "POST") {
                posts.push_back(nlohmann::json::parse(request.Body));
            }
        }
        return posts.at(static_cast<std::size_t>(index));
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    testing_support::LoopbackServer server;
    engine::LogCapture log;
};

TEST_F(AnalyticsTest, EventsKeepTheirTypedParametersUserAndScreenInTheQueue) {
    Analytics::SetUserId("u1");
    Analytics::SetCurrentScreen("level_0007", "game");
    AnalyticsParameter parameters[] = {{"level_num", 7}, {"play_time_sec", 12.5}, {"level_category", "easy"}};
    Analytics::LogEvent("level_completed", parameters);

    // SetCurrentScreen queues an event of its own, so two are expected: screen_view at 0 and the
    // logged one at 1.
    auto events = Analytics::Store()->Unsent(10);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "screen_view");
    EXPECT_EQ(events[1].Name, "level_completed");
    EXPECT_EQ(events[1].UserId, "u1");
    EXPECT_EQ(events[1].Screen, "level_0007");
    // Compared as text, so the order of the keys and the form of each value count: 7 stays an
    // integer, 12.5 a fraction and easy a quoted string.
    EXPECT_EQ(events[1].ParametersJson, R"({"level_num":7,"play_time_sec":12.5,"level_category":"easy"})");
}

TEST_F(AnalyticsTest, AFullQueueDropsSentEventsFirstThenTheOldestUnsent) {
    // A limit of three rows. With e0 to e2 stored and e0 marked sent, e3 takes the place of e0:
    // three rows remain, all unsent, and nothing is reported as lost.
    Analytics::Open(folder.Path(), 3);
    for (int i = 0; i < 3; ++i) {
        Analytics::LogEvent("e" + std::to_string(i));
    }
    auto first = Analytics::Store()->Unsent(1);
    Analytics::Store()->MarkSent(std::vector<std::int64_t>{first[0].Id});
    Analytics::LogEvent("e3");
    EXPECT_EQ(Analytics::Store()->RowCount(), 3);
    EXPECT_EQ(Analytics::Store()->UnsentCount(), 3);
    EXPECT_FALSE(log.Contains("queue is full"));

    // No sent row is left to give up now, so e1, the oldest unsent, goes and e2, e3 and e4 remain.
    // This is a real loss, hence the log line.
    Analytics::LogEvent("e4");
    auto unsent = Analytics::Store()->Unsent(10);
    ASSERT_EQ(unsent.size(), 3u);
    EXPECT_EQ(unsent[0].Name, "e2");
    EXPECT_TRUE(log.Contains("queue is full"));
}

TEST_F(AnalyticsTest, WithoutAnAddressNothingIsPosted) {
    Analytics::LogEvent("a");
    engine.RunFor(60);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Analytics::Store()->UnsentCount(), 1);
}

TEST_F(AnalyticsTest, AFullBatchIsPostedAtOnceAndAPartialOneAfterTheFlushTime) {
    Analytics::SetUploadUrl(server.Url("/analytics"), {.BatchSize = 2, .FlushSeconds = 10});
    Analytics::SetUserProperty("ab_group", "1");
    Analytics::LogEvent("a");
    Analytics::LogEvent("b");
    Analytics::LogEvent("c");
    // Both conditions are needed: the server can count a request before the client has handled the
    // answer, and until then the posted events may still count as unsent.
    ASSERT_TRUE(StepUntil(
        engine, [&] { return server.CountRequests("/analytics") == 1 && !Analytics::IsPosting(); }));
    auto batch = PostedBatch(0);
    EXPECT_EQ(batch["app"], "com.rizuvezarez.pairpath");
    EXPECT_EQ(batch["user_properties"]["ab_group"], "1");
    ASSERT_EQ(batch["events"].size(), 2u);
    EXPECT_EQ(batch["events"][0]["name"], "a");
    EXPECT_EQ(Analytics::Store()->UnsentCount(), 1);

    engine.RunFor(5);
    EXPECT_EQ(server.CountRequests("/analytics"), 1);
    ASSERT_TRUE(StepUntil(
        engine, [&] { return Analytics::Store()->UnsentCount() == 0; }, 900));
    EXPECT_EQ(PostedBatch(1)["events"][0]["name"], "c");
}

TEST_F(AnalyticsTest, AFailedPostIsRetriedWithAGrowingDelayAndNothingIsLost) {
    server.SetPostStatus(500);
    // One event fills a batch, so the first post does not wait for the flush time. Two failures
    // show both delay rules: 5 seconds first, then 10 by doubling, which the limit cuts to 8.
    Analytics::SetUploadUrl(server.Url("/analytics"),
                            {.BatchSize = 1, .FirstRetrySeconds = 5, .MaxRetrySeconds = 8});
    Analytics::LogEvent("a");
    ASSERT_TRUE(StepUntil(
        engine, [&] { return server.CountRequests("/analytics") == 1 && !Analytics::IsPosting(); }));
    EXPECT_NEAR(Analytics::RetryDelay(), 5, 0.1);
    EXPECT_TRUE(log.Contains("posting a batch failed"));
    engine.RunFor(4.5);
    EXPECT_EQ(server.CountRequests("/analytics"), 1);
    ASSERT_TRUE(StepUntil(
        engine, [&] { return server.CountRequests("/analytics") == 2 && !Analytics::IsPosting(); }));
    EXPECT_NEAR(Analytics::RetryDelay(), 8, 0.1); // doubled, capped

    server.SetPostStatus(200);
    ASSERT_TRUE(StepUntil(
        engine, [&] { return Analytics::Store()->UnsentCount() == 0; }, 900));
    EXPECT_EQ(server.CountRequests("/analytics"), 3);
}

TEST_F(AnalyticsTest, EventsLeftUnsentByAnEarlierRunGoOutInThisOne) {
    Analytics::LogEvent("from_last_run");
    Analytics::Close();
    ASSERT_TRUE(Analytics::Open(folder.Path()));
    Analytics::SetUploadUrl(server.Url("/analytics"), {.BatchSize = 10, .FlushSeconds = 1});
    ASSERT_TRUE(StepUntil(
        engine, [&] { return Analytics::Store()->UnsentCount() == 0; }, 300));
    EXPECT_EQ(PostedBatch(0)["events"][0]["name"], "from_last_run");
}

// Quitting posts what the flush time held back, batch after batch, and nothing is left to send next time.
TEST_F(AnalyticsTest, UnsentEventsArePostedWhenTheGameQuits) {
    Analytics::SetUploadUrl(server.Url("/analytics"), {.BatchSize = 2, .FlushSeconds = 600});
    for (const char* name : {"a", "b", "c"}) {
        Analytics::LogEvent(name);
    }
    engine.RunFor(1);
    ASSERT_EQ(server.CountRequests("/analytics"), 0);

    // The result counts events, not posts: a and b go in one batch and c in the next. No engine
    // step follows, so the posting must be finished when the call returns.
    EXPECT_EQ(Analytics::FlushBeforeQuit(), 3);
    ASSERT_EQ(server.CountRequests("/analytics"), 2);
    EXPECT_EQ(PostedBatch(0)["events"].size(), 2u);
    EXPECT_EQ(PostedBatch(1)["events"][0]["name"], "c");
    Analytics::Close();
    ASSERT_TRUE(Analytics::Open(folder.Path()));
    EXPECT_EQ(Analytics::Store()->UnsentCount(), 0);
}

// A server that refuses, fails or never answers costs quitting no more than its budget, and every event
// it did not take is still queued when the game starts again.
TEST_F(AnalyticsTest, AServerThatFailsAtQuitKeepsTheEventsAndQuittingWithinItsBudget) {
    enum class Fault { Refused, ServerError, NeverAnswers };
    // The rounds share the fixture's queue, so what earlier rounds could not send is still there:
    // it holds one, two, then three events. That is why each round compares with its own count
    // instead of a fixed number.
    for (Fault fault : {Fault::Refused, Fault::ServerError, Fault::NeverAnswers}) {
        SCOPED_TRACE(static_cast<int>(fault));
        testing_support::LoopbackServer failing;
        failing.SetPostStatus(fault == Fault::ServerError ? 500 : 200);
        if (fault == Fault::NeverAnswers) {
            failing.Stall("/analytics");
        }
        // Port 1 has no listener on a test machine: the connection is refused at once.
        auto url =
            fault == Fault::Refused ? std::string("http://127.0.0.1:1/analytics") : failing.Url("/analytics");
        Analytics::SetUploadUrl(url, {.FlushSeconds = 600, .QuitBudget = std::chrono::milliseconds(300)});
        Analytics::LogEvent("kept");
        const auto unsent = Analytics::Store()->UnsentCount();
        // Without this, the message from an earlier round would satisfy the check below.
        log.Clear();

        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Analytics::FlushBeforeQuit(), 0);
        // The budget plus the slack of a loaded machine; the post's own timeout would be 15 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_TRUE(log.Contains("events stay queued for the next start"));
        Analytics::Close();
        ASSERT_TRUE(Analytics::Open(folder.Path()));
        EXPECT_EQ(Analytics::Store()->UnsentCount(), unsent);
    }
}

} // namespace
