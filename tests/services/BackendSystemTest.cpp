/*
 * Runs the backend against a local server and a temporary data folder, and checks which
 * configuration is in force, how its values are read, and what is logged or stored as events. The
 * packaged config.json and the cached config.dat are written before MakeServices, because the
 * choice between them is made at creation. Server replies must be in place before SignIn, which
 * sets off the version request and, for a newer version, the download. Loops that create the
 * services again destroy the previous ones first.
 */
#include "services/BackendSystem.h"

#include "ServicesFixture.h"
#include "engine/core/Application.h"
#include "sdk/backend/DynamicLinks.h"

#include <algorithm>

using RizuvEzarez::BackendSystem;
using testing_support::SettleDownloads;

namespace {

class BackendSystemTest : public services_testing::ServicesFixture {};

TEST_F(BackendSystemTest, AFirstStartUsesThePackagedCopyAndDownloadsANewerConfiguration) {
    WriteAsset("config.json", R"({"data_version": 3, "notification_time": 1440})");
    server.Serve("/db/config/data_version.json", "4");
    server.Serve("/db/config.json", R"({"data_version": 4, "notification_time": 90})");
    int loaded = 0;
    // Added before the services exist, so the count covers creation as well as sign-in: of the
    // packaged copy and the download, only one may raise the event. The lambda refers to a local
    // counter, so the listener is removed before the test returns.
    auto listener = BackendSystem::onConfigurationLoaded.Add([&loaded] { ++loaded; });
    MakeServices();
    EXPECT_EQ(Backend().GetConfigValueInt("notification_time", 0), 1440);
    SignIn();
    BackendSystem::onConfigurationLoaded.Remove(listener);
    EXPECT_EQ(loaded, 1);

    EXPECT_TRUE(Backend().IsFirstStart());
    EXPECT_TRUE(Backend().IsConfigLoaded());
    EXPECT_EQ(Backend().GetConfigValueInt("notification_time", 0), 90);
    EXPECT_EQ(nlohmann::json::parse(ReadData("config.dat"))["data_version"], 4);
    EXPECT_TRUE(log.Contains("Backend: New config file available!"));
    auto events = StoredEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "user_created {}"), events.end());
}

TEST_F(BackendSystemTest, TheCacheWinsOnlyWithAStrictlyGreaterVersion) {
    struct Case {
        const char* Cached;
        const char* Packaged;
        const char* Expected;
        bool VersionError;
    };
    // Only 6 against 5 takes the cache; equal versions keep the packaged copy. The last cached
    // version is a JSON string that is no number, which logs an error and loses to the packaged
    // copy.
    for (auto c : {Case{"5", "5", "packaged", false}, Case{"6", "5", "cached", false},
                   Case{"4", "5", "packaged", false}, Case{"\"x\"", "5", "packaged", true}}) {
        WriteData("config.dat", std::string(R"({"data_version":)") + c.Cached + R"(,"who":"cached"})");
        WriteAsset("config.json", std::string(R"({"data_version":)") + c.Packaged + R"(,"who":"packaged"})");
        log.Clear();
        auto* services = MakeServices();
        EXPECT_EQ(Backend().GetConfigValueStr("who", ""), c.Expected) << c.Cached << "/" << c.Packaged;
        EXPECT_EQ(log.Contains("Error during config version check! Using default values!"), c.VersionError);
        engine::DestroyImmediate(services);
    }
}

TEST_F(BackendSystemTest, AnUnreadableCacheFallsBackToThePackagedCopy) {
    // Breaks off after the version: 9 would beat 1 if the version were taken before the whole text
    // had parsed.
    WriteData("config.dat", "{\"data_version\": 9, \"who\": ");
    WriteAsset("config.json", R"({"data_version": 1, "who": "packaged"})");
    MakeServices();
    EXPECT_EQ(Backend().GetConfigValueStr("who", ""), "packaged");
    EXPECT_EQ(log.Count("Load json exception!"), 1);
}

TEST_F(BackendSystemTest, ServerVersionsThatAreNotNewerDownloadNothing) {
    // The replies fail to be newer in different ways: below 1, not a number, or equal to the
    // packaged 3.
    for (const char* version : {"0", "-1", "\"x\"", "3"}) {
        WriteAsset("config.json", R"({"data_version": 3})");
        server.Serve("/db/config/data_version.json", version);
        log.Clear();
        auto* services = MakeServices();
        SignIn();
        EXPECT_FALSE(Backend().IsConfigLoaded()) << version;
        EXPECT_EQ(server.CountRequests("/db/config.json"), 0) << version;
        EXPECT_EQ(log.Contains("Local config file is up to date!"), std::string(version) == "3");
        // Below 1 or no number: the check ends without a word.
        auto lines = log.Texts();
        auto started = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
            return line.find("Backend: Check latest configuration file version") != std::string::npos;
        });
        // std::next on the end iterator is undefined, so a missing start line has to end the test
        // here.
        ASSERT_NE(started, lines.end()) << version;
        auto said = std::count_if(std::next(started), lines.end(), [](const auto& line) {
            return line.find("Backend: ") != std::string::npos;
        });
        EXPECT_EQ(said, std::string(version) == "3" ? 1 : 0) << version;
        engine::DestroyImmediate(services);
    }
}

TEST_F(BackendSystemTest, ABadServerConfigurationKeepsTheOneInForceAndTheCache) {
    WriteAsset("config.json", R"({"data_version": 1, "who": "packaged"})");
    server.Serve("/db/config/data_version.json", "2");
    // Version 2 beats 1, so the download does run, but its text is cut off. It has to parse before
    // anything is replaced: the packaged values stay and no config.dat appears.
    server.Serve("/db/config.json", R"({"data_version": 2, "who": )");
    MakeServices();
    SignIn();
    EXPECT_EQ(Backend().GetConfigValueStr("who", ""), "packaged");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "config.dat"));
    EXPECT_TRUE(log.Contains("Backend: Can not read config! "));
}

TEST_F(BackendSystemTest, AMissingDatabaseIsNotAnError) {
    server.Serve("/db/config/data_version.json", "x", 404);
    MakeServices();
    SignIn();
    EXPECT_TRUE(log.Contains("Backend: Server config not found!"));
}

TEST_F(BackendSystemTest, IntegerReadsParseTheValueText) {
    WriteAsset("config.json", R"({"n": 90, "t": "90", "f": 1.5, "b": true, "s": "soon"})");
    MakeServices();
    struct Case {
        const char* Key;
        int Expected;
        const char* Error;
    };
    // The number 90 and the string "90" both come down to the same text. 1.5 and true become text
    // too but do not parse as integers, so the default 1440 comes back and the text is logged. A
    // missing key gives the default silently.
    for (auto c : {Case{"n", 90, nullptr}, Case{"t", 90, nullptr}, Case{"f", 1440, "Value:[1.5]"},
                   Case{"b", 1440, "Value:[True]"}, Case{"missing", 1440, nullptr}}) {
        log.Clear();
        EXPECT_EQ(Backend().GetConfigValueInt(c.Key, 1440), c.Expected) << c.Key;
        if (c.Error) {
            EXPECT_TRUE(log.Contains(std::string("Backend: Can not parse config int value: Key:[") + c.Key +
                                     "] + " + c.Error + " use default value"));
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.Key;
        }
    }
    EXPECT_EQ(Backend().GetConfigValueStr("b", ""), "True");
}

TEST_F(BackendSystemTest, WithoutAnyConfigurationReadsGiveTheirDefaults) {
    MakeServices();
    log.Clear();
    EXPECT_EQ(Backend().GetConfigValueInt("notification_time", 1440), 1440);
    EXPECT_EQ(Backend().GetConfigValueStr("notification_title", "t"), "t");
    EXPECT_EQ(log.Count("Backend: Configuration not loaded!"), 2);
}

// The configuration's cross-promotion address goes to the preference store at creation, for the cross
// promotion to read; an empty or missing one leaves the store alone.
TEST_F(BackendSystemTest, TheCrossPromotionAddressIsCopiedOnlyWhenTheConfigurationGivesOne) {
    struct Case {
        const char* Config;
        const char* Stored; // nullptr: no key
    };
    const Case cases[] = {
        {R"({"crosspromo_url": "http://127.0.0.1:1/cp/version.json"})", "http://127.0.0.1:1/cp/version.json"},
        {R"({"crosspromo_url": ""})", nullptr},
        {R"({"data_version": 1})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Config);
        // The preference store outlives the services, so the address stored by the first case
        // would otherwise still be there for the cases that expect no key.
        engine::Prefs::DeleteKey("crosspromo_url");
        WriteAsset("config.json", c.Config);
        auto* services = MakeServices();
        EXPECT_EQ(engine::Prefs::HasKey("crosspromo_url"), c.Stored != nullptr);
        if (c.Stored) {
            EXPECT_EQ(engine::Prefs::GetString("crosspromo_url"), c.Stored);
        }
        engine::DestroyImmediate(services);
    }
}

// The check against the configuration's minimum version: it needs both the minimum and the store link,
// and only a check that ran sets the outcome.
TEST_F(BackendSystemTest, TheVersionCheckNeedsAMinimumAndALinkAndRecordsItsOutcome) {
    const std::string current(engine::Application::Version());
    const auto parts = std::count(current.begin(), current.end(), '.') + 1;
    // Parts are compared only between versions of equal length; otherwise the longer one wins. A
    // current version of 1.4.2 needs 9999.0.0 as its higher minimum, because it would pass against
    // a bare 9999.
    std::string higher = "9999";
    for (int i = 1; i < parts; ++i) {
        higher += ".0";
    }
    struct Case {
        std::string Config;
        bool Passes;
        bool Failed; // IsVersionCheckFailed() afterwards
        const char* Line;
    };
    // An absent minimum passes, but an empty one, or a missing link, returns false with
    // IsVersionCheckFailed() still false. A false result alone therefore does not mean that the
    // app is too old. A minimum equal to the current version passes.
    const Case cases[] = {
        {R"({"appLinkAndroid": "market://details?id=x"})", true, false,
         "Backend: Version check passed market://details?id=x"},
        {R"({"minAndroid": ")" + current + R"(", "appLinkAndroid": "market://x"})", true, false,
         "Backend: Version check passed market://x"},
        {R"({"minAndroid": ")" + higher + R"(", "appLinkAndroid": "market://x"})", false, true,
         "Backend: Version check failed market://x"},
        {R"({"minAndroid": ")" + higher + R"("})", false, false,
         "Backend: Version check: the minimum version or the store link is missing"},
        {R"({"minAndroid": "", "appLinkAndroid": "market://x"})", false, false,
         "Backend: Version check: the minimum version or the store link is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Config);
        WriteAsset("config.json", c.Config);
        auto* services = MakeServices();
        log.Clear();
        EXPECT_EQ(Backend().DoVersionCheck(), c.Passes);
        EXPECT_EQ(Backend().IsVersionCheckFailed(), c.Failed);
        EXPECT_EQ(log.Count(c.Line), 1);
        engine::DestroyImmediate(services);
    }
}

// A link the game was opened with reaches the backend once it is signed in, and goes out as an event.
TEST_F(BackendSystemTest, AReceivedLinkIsLoggedAndReported) {
    const std::string link = "https://pairpath.test/open?level=7";
    // Received before the backend is created, so the link has to be kept until sign-in and then
    // handed over once.
    ASSERT_TRUE(sdk::DynamicLinks::Receive(link));
    MakeServices();
    SignIn();
    EXPECT_EQ(log.Count("Backend: Received dynamic link [" + link + "]"), 1);
    auto events = StoredEvents();
    EXPECT_EQ(
        std::count(events.begin(), events.end(), R"(dynamic_link_received {"orig_url":")" + link + R"("})"),
        1);
}

TEST_F(BackendSystemTest, VersionCheckComparesPartsOrCounts) {
    struct Case {
        const char* Current;
        const char* Minimum;
        bool Passes;
    };
    // Parts compare as numbers, so 10 beats 9 in the last place. With different lengths only the
    // count matters: 1.2.1 passes against 1.3 because three parts beat two, and 1.2 fails against
    // 1.2.1.
    for (auto c : {Case{"1.2.10", "1.2.9", true}, Case{"1.2", "1.2.1", false}, Case{"1.2.1", "1.3", true},
                   Case{"1.2", "1.2", true}, Case{"1.1", "1.2", false}, Case{"2.0", "1.9", true}}) {
        EXPECT_EQ(BackendSystem::VersionCheck(c.Current, c.Minimum), c.Passes)
            << c.Current << " vs " << c.Minimum;
    }
    // The lengths are equal, so the parts are parsed, and one that is no number throws instead of
    // giving a result.
    EXPECT_THROW(BackendSystem::VersionCheck("1.x", "1.2"), std::invalid_argument);
}

TEST_F(BackendSystemTest, TheABSeedAndGroupStayAcrossStarts) {
    auto* services = MakeServices();
    SignIn();
    int seed = Backend().GetSeed();
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 9999);
    // The group is the seed's parity as text: a seed of 4711 gives 1, one of 4712 gives 0.
    EXPECT_EQ(sdk::Analytics::Store()->UserProperties()["ab_group"], std::to_string(seed % 2));
    // Creating the services again on the same data stands for a second start; a seed drawn anew
    // would almost surely differ.
    engine::DestroyImmediate(services);
    MakeServices();
    SignIn();
    EXPECT_EQ(Backend().GetSeed(), seed);
    EXPECT_FALSE(Backend().IsFirstStart()); // the same user signs in again
}

TEST_F(BackendSystemTest, EventsBeforeTheDependenciesAreOnlyLoggedAndTheScreenFollowsSignIn) {
    MakeServices();
    // Before sign-in an event goes to the log, its parameters as name and value pairs in call
    // order, but is not kept for later. The screen name is remembered and sent once sign-in is
    // done.
    Backend().AnalyticsLogEvent("early", "level_num", 7, "play_time_sec", 12.5f);
    Backend().AnalyticsSetScreen("home");
    EXPECT_TRUE(log.Contains("Backend: Log event early[level_num:7][play_time_sec:12.5]"));
    SignIn();
    auto events = StoredEvents();
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.starts_with("early"); }), 0);
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(),
                      [](const auto& e) { return e.starts_with(R"(screen_view {"screen_name":"home")"); }),
        1);
}

} // namespace
