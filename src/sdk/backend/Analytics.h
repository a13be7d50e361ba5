#pragma once
// The mobile backend's analytics: a user id, user properties, the current screen and named events with
// typed parameters. Every event goes into the queue of <data>/analytics.db at once, so nothing is lost
// when the game ends or the network is away. When an upload address is set, the unsent events are posted
// to it in batches (JSON, oldest first) from the frame loop: a full batch is posted right away, a partial
// one after FlushSeconds; a failed post is retried after a delay that doubles up to MaxRetrySeconds, and
// only one post is on its way at a time. When the game ends, FlushBeforeQuit makes one last bounded try;
// what the server did not accept stays queued for the next run. Main thread only. Without Open() every
// call does nothing.
#include "engine/net/Http.h"
#include "sdk/backend/AnalyticsParameter.h"
#include "sdk/backend/AnalyticsStore.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace sdk {

struct AnalyticsUploadOptions {
    int BatchSize = 50;
    double FlushSeconds = 30;
    double FirstRetrySeconds = 5;
    double MaxRetrySeconds = 300;
    // How long quitting may wait for the last post.
    std::chrono::milliseconds QuitBudget{1'500};
    engine::HttpOptions Http{.ConnectTimeout = std::chrono::milliseconds(5'000),
                             .TotalTimeout = std::chrono::milliseconds(15'000),
                             .MaxBodyBytes = 64 * 1024,
                             .MaxRedirects = 2};
};

class Analytics {
public:
    // Opens (creating) <folder>/analytics.db; a second Open replaces the first.
    static bool Open(const std::filesystem::path& folder,
                     std::int64_t maxRows = AnalyticsStore::DefaultMaxRows);
    static void Close();
    static bool IsOpen();
    // Where batches are posted; an empty address keeps the events on the device only.
    static void SetUploadUrl(std::string url, AnalyticsUploadOptions options = {});
    static const std::string& UploadUrl();

    static void SetUserId(std::string userId);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // Logged as the event "screen_view" with "screen_name" and "screen_class"; later events carry it.
    static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters);

    // One step of the uploader; the frame loop calls it once a frame after Open.
    static void Update();
    // The last try as the game ends: posts the unsent events batch after batch until all went, a post
    // fails or the upload options' QuitBudget is spent; blocks that long at most. A post still on its way
    // is dropped for it (its events go again: the server may see them twice, never not at all). Returns
    // how many events the server accepted.
    static int FlushBeforeQuit();
    static bool IsPosting();
    // Seconds until the next post may start (0 when one may start now); for tests and tools.
    static double RetryDelay();
    static AnalyticsStore* Store();
};

} // namespace sdk
