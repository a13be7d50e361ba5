/*
 * Runs the HTTP client against a real server on the loopback address. Http::Get hands a request to
 * a worker and returns, and the callback waits until Http::Poll is called, so tests alternate
 * WaitForCompletion and Poll until a result is there. The client's state is static and shared
 * between tests, so the fixture shuts it down after each one, while its server still runs. The
 * last test drives the same client through GetAsync and Engine::Step.
 */
#include "engine/net/Http.h"

#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpAsync.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::Http;
using engine::HttpOptions;
using engine::HttpOutcome;
using engine::HttpResult;
using namespace std::chrono_literals;

namespace {

// The length is given because the body contains zero bytes: without it the string would end after
// the first 8 of its 12 bytes.
const std::string BinaryBody("\x89PNG\r\n\x1a\n\x00\xff\x00\x01", 12);

// A loopback server with one route per situation. Its stalling route waits until the test ends (or five
// seconds at most), so the server always stops by itself.
class LoopbackServer {
public:
    LoopbackServer() {
        _server.Get("/text",
                    [](const auto&, auto& res) { res.set_content("hello, pairpath", "text/plain"); });
        _server.Get("/bytes",
                    [](const auto&, auto& res) { res.set_content(BinaryBody, "application/octet-stream"); });
        _server.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        _server.Get("/stall", [this](const auto&, auto& res) {
            std::unique_lock lock(_mutex);
            // The wait gives up the mutex, so the destructor can set the flag meanwhile. The
            // predicate keeps a spurious wakeup from ending the stall early.
            _released.wait_for(lock, 5s, [this] { return _stopping; });
            res.set_content("late", "text/plain");
        });
        _server.Get("/big",
                    [](const auto&, auto& res) { res.set_content(std::string(2000, 'b'), "text/plain"); });
        _server.Get("/big-chunked", [](const auto&, auto& res) {
            // The offset is the number of bytes sent so far: eight calls send 250 each, and the
            // ninth sees 2000 and ends the body. Unlike /big, this response announces no length,
            // so a size limit has to be applied while the data arrives.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 2000) {
                    sink.done();
                } else {
                    sink.write(std::string(250, 'c').data(), 250);
                }
                return true;
            });
        });
        _server.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
        _server.Get("/hop", [](const auto&, auto& res) { res.set_redirect("/text"); });
        _server.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
        // Binding comes before the thread starts, so the port is already known when a test asks
        // for a Url.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }

    // The order matters. The flag is set under the mutex and announced first, so a stalled handler
    // returns at once and doesn't hold up the stop for its five seconds. The join comes last,
    // since destroying a thread that is still joinable ends the program.
    ~LoopbackServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
};

// A port with nobody listening: bound once to learn a free number, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system to pick a free one. getsockname then reads back
    // which it was, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Polls like the frame loop would until `done` holds, waiting for the worker between polls; the wait is
// bounded by real time because the worker does real I/O.
template <class Done> bool PollUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock doesn't jump when the system time is set, so the limit holds.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Waits in short slices, so the condition and the deadline are looked at again even when
        // no request completes.
        Http::WaitForCompletion(50ms);
        Http::Poll();
    }
    return done();
}

class HttpTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the client lets go of its connections while Server
    // still exists.
    void TearDown() override { Http::Shutdown(); }

    HttpResult Fetch(const std::string& url, const HttpOptions& options = {}) {
        std::optional<HttpResult> result;
        Http::Get(url, options, [&](HttpResult r) { result = std::move(r); });
        EXPECT_TRUE(PollUntil([&] { return result.has_value(); })) << url;
        // After a timeout the failure is already recorded, and an empty result lets the calling
        // test go on to its own checks.
        return result.value_or(HttpResult{});
    }

    LoopbackServer Server;
};

} // namespace

TEST_F(HttpTest, TextAndBytesArriveOnThePollingThread) {
    std::optional<std::thread::id> calledOn;
    std::optional<HttpResult> text;
    Http::Get(Server.Url("/text"), [&](HttpResult r) {
        calledOn = std::this_thread::get_id();
        text = std::move(r);
    });
    ASSERT_TRUE(PollUntil([&] { return text.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(text->Succeeded());
    EXPECT_EQ(text->StatusCode, 200);
    EXPECT_EQ(text->Text(), "hello, pairpath");
    EXPECT_EQ(text->Error, "");

    auto bytes = Fetch(Server.Url("/bytes"));
    ASSERT_TRUE(bytes.Succeeded()) << bytes.Error;
    EXPECT_EQ(std::string(bytes.Bytes().begin(), bytes.Bytes().end()), BinaryBody);

    auto redirected = Fetch(Server.Url("/hop"));
    EXPECT_TRUE(redirected.Succeeded()) << redirected.Error;
    EXPECT_EQ(redirected.Text(), "hello, pairpath");
    EXPECT_EQ(redirected.Url, Server.Url("/text"));
}

TEST_F(HttpTest, FailuresTellNetworkErrorsFromHttpStatuses) {
    HttpOptions quick;
    // Far shorter than the five seconds /stall may hold a request, so the client's timeout comes
    // first.
    quick.TotalTimeout = 200ms;
    HttpOptions small;
    small.MaxBodyBytes = 1000;
    struct Case {
        std::string Url;
        HttpOptions Options;
        HttpOutcome Outcome;
        std::string Says;
    };
    // "onnect" leaves out the first letter so that either case of it matches. An empty text is
    // found in any message, so for the last case the check is just that there is an error at all.
    const Case cases[] = {
        {Server.Url("/missing"), {}, HttpOutcome::HttpError, "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, HttpOutcome::NetworkError, "onnect"},
        {Server.Url("/stall"), quick, HttpOutcome::NetworkError, "timed out"},
        {Server.Url("/big"), small, HttpOutcome::NetworkError, "larger than the limit of 1000 bytes"},
        {Server.Url("/big-chunked"), small, HttpOutcome::NetworkError, "larger than the limit of 1000 bytes"},
        {Server.Url("/loop"), {}, HttpOutcome::NetworkError, "redirects"},
        {"file:///etc/hostname", {}, HttpOutcome::NetworkError, "file"},
        {"not an address", {}, HttpOutcome::NetworkError, ""},
    };
    for (const auto& c : cases) {
        auto result = Fetch(c.Url, c.Options);
        EXPECT_EQ(result.Outcome, c.Outcome) << c.Url << ": " << result.Error;
        EXPECT_FALSE(result.Error.empty()) << c.Url;
        EXPECT_NE(result.Error.find(c.Says), std::string::npos) << c.Url << ": " << result.Error;
        // A failed transfer hands over no partial body, even when bytes had arrived before the
        // limit was hit. An HTTP error is a full answer and keeps its body, as the 404 below
        // shows.
        if (c.Outcome == HttpOutcome::NetworkError) {
            EXPECT_TRUE(result.Body.empty()) << c.Url;
        }
    }
    auto missing = Fetch(Server.Url("/missing"));
    EXPECT_EQ(missing.StatusCode, 404);
    EXPECT_EQ(missing.Text(), "no such file");
}

// The result names the address that answered: the redirect's target when it was followed, the
// redirecting address when the redirect was refused (too many, or to a scheme that is not fetched).
TEST_F(HttpTest, TheResultsAddressIsTheOneThatAnswered) {
    HttpOptions noRedirects;
    noRedirects.MaxRedirects = 0;
    struct Case {
        std::string Path;
        HttpOptions Options;
        std::string Answered;
    };
    // With no redirects allowed, /hop itself is the answer; with the default options the same path
    // ends at /text.
    for (const auto& c : {Case{"/hop", {}, "/text"}, Case{"/hop", noRedirects, "/hop"},
                          Case{"/to-file", {}, "/to-file"}, Case{"/loop", {}, "/loop"}}) {
        auto result = Fetch(Server.Url(c.Path), c.Options);
        EXPECT_EQ(result.Url, Server.Url(c.Answered)) << c.Path << ": " << result.Error;
    }
}

TEST_F(HttpTest, GetReturnsAtOnceAndCallbacksRunOnlyInPoll) {
    HttpOptions quick;
    quick.TotalTimeout = 200ms;
    bool called = false;
    Http::Get(Server.Url("/stall"), quick, [&](HttpResult) { called = true; });
    EXPECT_EQ(Http::PendingCount(), 1u);
    // The route is still stalling and the 200 ms have hardly begun, so there is nothing to deliver
    // yet.
    EXPECT_EQ(Http::Poll(), 0);
    ASSERT_TRUE(Http::WaitForCompletion(5s));
    EXPECT_FALSE(called); // finished on the worker, waiting for the frame loop
    // Poll returns how many callbacks it ran.
    EXPECT_EQ(Http::Poll(), 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
    bool cancelledCalled = false;
    bool otherCalled = false;
    auto stalled = Http::Get(Server.Url("/stall"), [&](HttpResult) { cancelledCalled = true; });
    Http::Get(Server.Url("/text"), [&](HttpResult) { otherCalled = true; });
    Http::Cancel(stalled);
    // The second request gives the client something to finish, so several polls can pass in which
    // the cancelled callback would have had its chance to run.
    EXPECT_TRUE(PollUntil([&] { return otherCalled; }));
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    int ran = 0;
    Http::Get(Server.Url("/text"), [&](HttpResult) {
        ++ran;
        // The exception must stay inside Poll. If it escaped, it would end this test and could
        // keep the other callback from running.
        throw std::runtime_error("Fail!");
    });
    Http::Get(Server.Url("/bytes"), [&](HttpResult) { ++ran; });
    EXPECT_TRUE(PollUntil([&] { return ran == 2; }));
    EXPECT_TRUE(log.Contains("Fail!"));
}

TEST_F(HttpTest, ShutdownDropsRequestsInFlightAndHttpStartsAgainAfterIt) {
    bool called = false;
    Http::Get(Server.Url("/stall"), [&](HttpResult) { called = true; });
    Http::Shutdown();
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_EQ(Http::Poll(), 0);
    EXPECT_FALSE(called);
    // No explicit restart is needed: the next Get after a shutdown works by itself.
    EXPECT_TRUE(Fetch(Server.Url("/text")).Succeeded());
}

namespace {

// The awaitable form, stepped by the engine's frame loop as the game uses it.
TEST(HttpAsyncTest, AwaitingCodeResumesOnAFrameAndCancellationDropsTheRequest) {
    LoopbackServer server;
    // The client lets go of its kept-alive connection before the server stops: a server thread waiting on
    // an idle connection holds the stop up for its whole keep-alive time (five seconds on a busy machine,
    // when the cancelled request never got to reuse that connection).
    struct ShutdownHttpFirst {
        ~ShutdownHttpFirst() { Http::Shutdown(); }
    } shutdownFirst;
    engine::Engine engine;
    auto text = engine::GetAsync(server.Url("/text"));
    auto frames = 0;
    // Bounded so that a lost request fails the test instead of hanging it: 500 frames of at most
    // 10 ms waiting each come to about five seconds.
    while (!text.IsCompleted() && frames++ < 500) {
        Http::WaitForCompletion(10ms);
        engine.Step(1.0 / 60);
    }
    ASSERT_TRUE(text.IsCompletedSuccessfully());
    EXPECT_EQ(text.Result().Text(), "hello, pairpath");

    engine::CancellationTokenSource source;
    auto stalled = engine::GetAsync(server.Url("/stall"), {}, source.Token());
    engine.Step(1.0 / 60);
    source.Cancel();
    // The token is cancelled between frames, and after this step the task has ended as canceled.
    // The pending count of 0 shows that the request itself was dropped too, not just the code
    // awaiting it.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(stalled.IsCanceled());
    EXPECT_EQ(Http::PendingCount(), 0u);
}

} // namespace
