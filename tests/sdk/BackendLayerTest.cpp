// Sign-in, deep links, the realtime database and the backend's settings.
#include "common/LogCapture.h"
#include "common/LoopbackServer.h"
#include "common/StepUntil.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "sdk/ads/Advertising.h"
#include "sdk/backend/Auth.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/DynamicLinks.h"
#include "sdk/backend/MobileBackend.h"
#include "sdk/backend/RealtimeDatabase.h"

#include <fstream>
#include <gtest/gtest.h>

using testing_support::StepUntil;

namespace {

class BackendLayerTest : public ::testing::Test {
protected:
    // The backend's services are shared across the process, so each test must put them back;
    // otherwise a user, a link or an address would leak into the next one.
    void TearDown() override { sdk::MobileBackend::Reset(); }

    // The snapshot's text, or the fault's message.
    std::string Read(const std::string& path) {
        // The request finishes only while the engine is stepped. Success and failure both come
        // back as text, with failures marked by the "fault: " prefix, so a test can compare either
        // with one string check.
        auto task = sdk::RealtimeDatabase::DefaultInstance().GetValueAsync(path);
        StepUntil(engine, [&] { return task.IsCompleted(); });
        if (task.IsCompletedSuccessfully()) {
            return task.Result().GetRawJsonValue();
        }
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return std::string("fault: ") + e.what();
        }
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    testing_support::LoopbackServer server;
    engine::LogCapture log;
};

TEST_F(BackendLayerTest, TheAnonymousUserIsKeptInTheDataFolder) {
    sdk::MobileBackend::Configure(folder.Path(), {});
    auto& auth = sdk::Auth::DefaultInstance();
    EXPECT_FALSE(auth.CurrentUser());
    auto task = auth.SignInAnonymouslyAsync();
    ASSERT_TRUE(StepUntil(engine, [&] { return task.IsCompleted(); }));
    auto id = task.Result().UserId;
    EXPECT_EQ(id.size(), 32u);

    // Reset followed by Configure on the same folder stands for a restart. The id was copied
    // before it, so the comparison does not depend on the old user object.
    sdk::MobileBackend::Reset();
    sdk::MobileBackend::Configure(folder.Path(), {});
    ASSERT_TRUE(sdk::Auth::DefaultInstance().CurrentUser());
    EXPECT_EQ(sdk::Auth::DefaultInstance().CurrentUser()->UserId, id);
}

TEST_F(BackendLayerTest, TheDependencyCheckOpensAnalyticsInTheDataFolder) {
    // Before Configure there is no data folder, so the check reports UnavailableOther. Both checks
    // are given two frames to complete before their result is read.
    auto unconfigured = sdk::MobileBackend::CheckAndFixDependenciesAsync();
    engine.RunFrames(2);
    EXPECT_EQ(unconfigured.Result(), sdk::DependencyStatus::UnavailableOther);
    sdk::MobileBackend::Configure(folder.Path(), {});
    auto check = sdk::MobileBackend::CheckAndFixDependenciesAsync();
    engine.RunFrames(2);
    EXPECT_EQ(check.Result(), sdk::DependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "analytics.db"));
}

TEST_F(BackendLayerTest, ALaunchLinkWaitsForItsFirstListenerAndOddLinksAreRefused) {
    // The link arrives while nobody listens and is held. AddListener then hands it over during the
    // call itself, since no frame runs before the list is checked.
    EXPECT_TRUE(sdk::DynamicLinks::Receive("https://pairpath.example/level/4"));
    std::vector<std::string> links;
    // The typed null picks the overload that takes an owner while naming none, so the listener is
    // tied to no object.
    sdk::DynamicLinks::AddListener(static_cast<engine::Object*>(nullptr),
                                   [&](const sdk::ReceivedDynamicLink& link) { links.push_back(link.Url); });
    EXPECT_EQ(links, std::vector<std::string>{"https://pairpath.example/level/4"});
    // Refused in turn: a file scheme, a script scheme, an address without a host and an address
    // containing a space. The listener must not hear of them, so the list stays at one link.
    for (const char* odd : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b"}) {
        EXPECT_FALSE(sdk::DynamicLinks::Receive(odd)) << odd;
    }
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(BackendLayerTest, TheDatabaseReadsPathsAsJsonFiles) {
    server.Serve("/db/config/data_version.json", "7");
    server.Serve("/db/broken.json", "{\"cut\": ");
    // The text is cut off in the middle, so the download succeeds and the fault can come only from
    // the JSON check.
    sdk::RealtimeDatabase::DefaultInstance().SetUrl(server.Url("/db/"));
    EXPECT_EQ(Read("config/data_version"), "7");
    EXPECT_EQ(Read("broken"), "fault: the value at broken is not JSON");
    EXPECT_TRUE(Read("missing").starts_with("fault: HTTP/1.1 404"));
    // These paths climb out of the base, end in a slash, hold an empty part, carry a query mark or
    // are empty. Each must fault.
    for (const char* path : {"../secret", "config/", "a//b", "a?b", ""}) {
        EXPECT_TRUE(Read(path).starts_with("fault: ")) << path;
    }
    // Had "../secret" been resolved against /db/, it would have asked for /secret.json. The zero
    // count shows that no such request left the client.
    EXPECT_EQ(server.CountRequests("/secret.json"), 0);
}

TEST_F(BackendLayerTest, ARedirectToAnotherSchemeIsNotFollowed) {
    // The two redirects differ only in where they lead: the one to a file address must fault,
    // while the one that stays on HTTP is followed and yields 7.
    server.Redirect("/db/config.json", "file:///etc/hostname");
    server.Redirect("/db/moved.json", server.Url("/db/config/data_version.json"));
    server.Serve("/db/config/data_version.json", "7");
    sdk::RealtimeDatabase::DefaultInstance().SetUrl(server.Url("/db"));
    EXPECT_TRUE(Read("config").starts_with("fault: ")) << Read("config");
    EXPECT_EQ(Read("moved"), "7");
}

TEST_F(BackendLayerTest, ADatabaseThatNeverAnswersOrIsNotSetFaults) {
    // This must come before SetUrl, and it needs the database to have no address from an earlier
    // test.
    EXPECT_EQ(Read("config"), "fault: the realtime database has no address");
    server.Stall("/db/config.json");
    auto& database = sdk::RealtimeDatabase::DefaultInstance();
    database.SetUrl(server.Url("/db"));
    // The options belong to the shared instance, so they are put back at the end. The 200
    // millisecond limit makes the stalled request fail quickly.
    auto saved = database.Options;
    database.Options.TotalTimeout = std::chrono::milliseconds(200);
    EXPECT_TRUE(Read("config").starts_with("fault: "));
    database.Options = saved;
}

TEST_F(BackendLayerTest, SettingsComeFromABaseAddressOrSingleAddresses) {
    // The base ends in a slash, yet the derived addresses contain no doubled one. A base with
    // another scheme, such as ftp, gives empty settings.
    auto base = sdk::BackendSettings::FromBaseUrl("http://127.0.0.1:8765/");
    EXPECT_EQ(base.DatabaseUrl, "http://127.0.0.1:8765/db");
    EXPECT_EQ(base.AnalyticsUrl, "http://127.0.0.1:8765/analytics");
    EXPECT_EQ(base.CrossPromoUrl, "http://127.0.0.1:8765/crosspromo/version.json");
    EXPECT_TRUE(sdk::BackendSettings::FromBaseUrl("ftp://host").IsEmpty());

    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Load reads it.
    std::ofstream(folder.Path() / "backend.json")
        << R"({"url": "http://h:1", "analytics_url": "https://a/x", "crosspromo_url": "file:///x"})";
    auto loaded = sdk::BackendSettings::Load(folder.Path());
    // A single address overrides the one derived from the base, as for analytics. The database has
    // none and takes the base, and the cross-promotion entry is refused for its file scheme, so it
    // falls back to the base and the log names its key.
    EXPECT_EQ(loaded.DatabaseUrl, "http://h:1/db");
    EXPECT_EQ(loaded.AnalyticsUrl, "https://a/x");
    EXPECT_EQ(loaded.CrossPromoUrl, "http://h:1/crosspromo/version.json");
    EXPECT_TRUE(log.Contains("\"crosspromo_url\""));
}

TEST_F(BackendLayerTest, AdvertisingStartsOnceAndNeverLogsItsKey) {
    sdk::Advertising::Reset();
    // A refused empty key does not count as a start, so the next call with a real key still
    // succeeds; only the call after that is turned down as a repeat.
    EXPECT_FALSE(sdk::Advertising::Initialize(""));
    EXPECT_TRUE(sdk::Advertising::Initialize("secret-app-key"));
    EXPECT_FALSE(sdk::Advertising::Initialize("secret-app-key"));
    sdk::Advertising::OnApplicationPause(true);
    EXPECT_TRUE(sdk::Advertising::IsPaused());
    EXPECT_FALSE(log.Contains("secret-app-key"));
    sdk::Advertising::Reset();
}

} // namespace
