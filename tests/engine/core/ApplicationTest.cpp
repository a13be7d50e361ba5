/*
 * Checks the process-wide services behind Application's static functions: names and build data,
 * platform, opening addresses, network reachability, and pause and quit notifications. Because
 * this state outlives a single test, the tests that change the platform, the URL opener, the
 * reachability override or the listeners put them back before they end. For opening addresses,
 * OpenerSpy puts a script in the place of the real opener; the script writes what it was given to
 * a named pipe, and the test reads it back with a time limit.
 */
#include "engine/core/Application.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using engine::Application;
using engine::LogCapture;
using engine::NetworkInterface;
using engine::NetworkReachability;
using engine::Platform;
namespace fs = std::filesystem;

namespace {

// Stands in for xdg-open: a script that reports its arguments through a named pipe, so the test can
// wait for it without sleeping.
class OpenerSpy {
public:
    OpenerSpy() {
        _pipe = _folder.Path() / "arguments";
        ::mkfifo(_pipe.c_str(), 0600);
        // Opening a pipe for reading normally waits for a writer; O_NONBLOCK makes it return at
        // once. With this reader in place, the script's own open for writing does not block
        // either.
        _reader = ::open(_pipe.c_str(), O_RDONLY | O_NONBLOCK);
        auto script = _folder.Path() / "opener";
        engine::AtomicFile::Write(script,
                                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + _pipe.string() + "'\n");
        fs::permissions(script, fs::perms::owner_all);
        Application::SetUrlOpener(script.string());
    }
    ~OpenerSpy() {
        ::close(_reader);
        // The setting outlives this object, so it goes back before the folder holding the script
        // is destroyed.
        Application::SetUrlOpener("xdg-open");
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    OpenerSpy(const OpenerSpy&) = delete;
    OpenerSpy& operator=(const OpenerSpy&) = delete;

    // What the opener printed: its argument count and first argument, one per line.
    std::string Received() {
        std::string text;
        pollfd ready{_reader, POLLIN, 0};
        // Two newlines make a complete report. After one newline the outer find searches behind
        // it; with none, npos + 1 wraps to 0 and the search from the start also finds nothing.
        // poll waits at most 5000 ms a round, so a script that never writes ends the loop instead
        // of hanging the test.
        while (text.find('\n', text.find('\n') + 1) == std::string::npos && ::poll(&ready, 1, 5000) > 0) {
            char buffer[512];
            auto count = ::read(_reader, buffer, sizeof(buffer));
            // Nothing read and no POLLIN means that poll woke for another reason, such as the
            // writer hanging up, and no more text is waiting.
            if (count <= 0 && !(ready.revents & POLLIN)) {
                break;
            }
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
            }
        }
        return text;
    }

private:
    testing_support::TempFolder _folder;
    fs::path _pipe;
    int _reader = -1;
};

} // namespace

TEST(Application, KnowsItsNamesVersionAndBuildTime) {
    EXPECT_EQ(Application::ProductName(), "Pairpath");
    EXPECT_EQ(Application::Identifier(), "com.rizuvezarez.pairpath");
    EXPECT_EQ(Application::Version(), PAIRPATH_VERSION);
    EXPECT_TRUE(std::regex_match(std::string(Application::BuildTime()),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC)")))
        << Application::BuildTime();
}

TEST(Application, PlatformComesFromTheCommandLineName) {
    EXPECT_EQ(Application::GetPlatform(), Platform::Android);
    EXPECT_EQ(Application::ParsePlatform("android"), Platform::Android);
    EXPECT_EQ(Application::ParsePlatform("ios"), Platform::IPhonePlayer);
    EXPECT_EQ(Application::ParsePlatform("Editor"), Platform::Editor);
    EXPECT_EQ(Application::ParsePlatform("other"), Platform::Other);
    // An unknown or empty name gives nullopt, which is not the same as Platform::Other, the answer
    // to the word "other".
    EXPECT_EQ(Application::ParsePlatform("windows"), std::nullopt);
    EXPECT_EQ(Application::ParsePlatform(""), std::nullopt);
    Application::SetPlatform(Platform::IPhonePlayer);
    EXPECT_EQ(Application::GetPlatform(), Platform::IPhonePlayer);
    Application::SetPlatform(Platform::Android);
}

TEST(Application, OnlyWebAndStoreAddressesAreOpened) {
    for (auto url : {"https://example.com/privacy", "http://example.com", "HTTPS://example.com/a?b=c",
                     "market://details?id=com.rizuvezarez.pairpath"}) {
        EXPECT_TRUE(Application::IsOpenableUrl(url)) << url;
    }
    for (auto url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:a@example.com",
                     "", "https:", "https://", "https:///etc/passwd", "http://exa mple.com",
                     "https://example.com\n", "-https://example.com", "market:", "//example.com"}) {
        EXPECT_FALSE(Application::IsOpenableUrl(url)) << url;
    }
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(log.Count("Refused to open \"file:///etc/passwd\""), 1);
}

TEST(Application, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    OpenerSpy opener;
    // A shell would act on the &, $(...), ; and quotes in this address. Coming back unchanged,
    // with an argument count of 1, it was neither expanded nor split.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);c='x'";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(opener.Received(), "1\n" + url + "\n");

    LogCapture log;
    Application::SetUrlOpener("pairpath-no-such-opener");
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("Cannot start pairpath-no-such-opener"));
}

TEST(Application, ReachabilityNeedsAnInterfaceBeyondLoopback) {
    // Each interface that does not count differs from wired in the flags that rule it out:
    // loopback in the third, noCable in the second, down in the first two, linkLocalOnly in the
    // last.
    NetworkInterface loopback{"lo", true, true, true, true};
    NetworkInterface wired{"eth0", true, true, false, true};
    NetworkInterface noCable{"eth1", true, false, false, true};
    NetworkInterface down{"wlan0", false, false, false, true};
    NetworkInterface linkLocalOnly{"eth2", true, true, false, false};
    using R = NetworkReachability;
    EXPECT_EQ(Application::ReachabilityOf({}), R::NotReachable);
    EXPECT_EQ(Application::ReachabilityOf({loopback, noCable, down, linkLocalOnly}), R::NotReachable);
    EXPECT_EQ(Application::ReachabilityOf({loopback, wired}), R::ReachableViaLocalAreaNetwork);

    // This asks the real machine, which may have no network, so only a loopback interface is
    // expected.
    auto found = Application::NetworkInterfaces();
    EXPECT_TRUE(
        std::any_of(found.begin(), found.end(), [](const NetworkInterface& i) { return i.Loopback; }));
    Application::SetReachabilityOverride(R::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), R::NotReachable);
    Application::SetReachabilityOverride(std::nullopt);
}

TEST(Application, LifeCycleListenersHearEachChangeOnce) {
    std::vector<std::string> heard;
    // Declared first because the first listener captures it by reference; the id is filled in when
    // the second listener is added.
    Application::ListenerId second = 0;
    auto first = Application::AddPauseListener([&](bool paused) {
        heard.push_back(paused ? "pause 1" : "resume 1");
        Application::RemoveListener(second); // takes effect from the next notification
    });
    second =
        Application::AddPauseListener([&](bool paused) { heard.push_back(paused ? "pause 2" : "resume 2"); });
    auto thrower = Application::AddPauseListener([](bool) { throw std::runtime_error("Fail!"); });
    auto quit = Application::AddQuitListener([&] { heard.push_back("quit"); });

    LogCapture log;
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyPause(false);
    Application::NotifyQuit();
    EXPECT_TRUE(Application::IsQuitting());
    // The first listener removes the second during the pause, yet "pause 2" is still heard; only
    // "resume 2" is missing. The repeated pause is no change and adds nothing. The thrower is
    // logged twice, once for the pause and once for the resume, and its exception does not reach
    // the caller.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause 1", "pause 2", "resume 1", "quit"}));
    EXPECT_EQ(log.Count("Fail!"), 2);
    // These listeners refer to local variables, so they must be gone before the test returns. The
    // second was already removed by the first.
    for (auto id : {first, thrower, quit}) {
        Application::RemoveListener(id);
    }
}
