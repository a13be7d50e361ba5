/*
 * Queues events in the store and posts them to a web address in batches, one asynchronous post at
 * a time. All calls work on one shared state: LogEvent appends a row and starts the waiting clock,
 * the per-frame Update decides when a batch is due, and the reply to the post marks its rows sent
 * or sets a retry time. Rows leave the unsent queue only after an accepted post, so a cancelled or
 * failed one is repeated. Open must come before events, and before SetUserId, because it clears
 * the user and the screen.
 */
#include "sdk/backend/Analytics.h"

#include "engine/async/Time.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "sdk/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace sdk {
namespace {

using engine::Debug;
using Json = nlohmann::ordered_json;

struct AnalyticsState {
    std::unique_ptr<AnalyticsStore> Store;
    std::string UserId;
    std::string Screen;
    std::string UploadUrl;
    AnalyticsUploadOptions Options;
    std::optional<engine::HttpRequestId> Posting;
    double NextAttempt = 0; // unscaled engine time before which no post starts
    double RetryDelay = 0;  // the wait after the next failure; 0 until a post failed
    // Engine time from which the partial batch's wait is counted. Negative means nothing is
    // waiting; 0 can't serve for that, as it can be a real engine time.
    double OldestWaitingSince = -1;
    // Close leaves this alone, so that reopening under the same engine doesn't add the frame step
    // a second time.
    std::uint64_t JoinedEngine = 0;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Event times must keep their meaning across runs, so they come from the system clock; retry and
// flush delays use engine time instead.
double WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const char* PlatformName() {
    switch (engine::Application::GetPlatform()) {
    case engine::Platform::Android:
        return "android";
    case engine::Platform::IPhonePlayer:
        return "ios";
    case engine::Platform::Editor:
        return "editor";
    case engine::Platform::Other:
        break;
    }
    return "other";
}

// The uploader runs once a frame.
void JoinFrameLoop() {
    sdk::JoinFrameLoop(State().JoinedEngine, [] { Analytics::Update(); });
}

// The user properties are read when the batch is built and apply to the whole batch, while user id
// and screen come from each row as they were when the event was logged.
std::string BatchBody(const std::vector<StoredAnalyticsEvent>& events) {
    auto& state = State();
    Json batch = {{"app", engine::Application::Identifier()},
                  {"version", engine::Application::Version()},
                  {"platform", PlatformName()},
                  {"user_properties", Json::object()},
                  {"events", Json::array()}};
    for (const auto& [name, value] : state.Store->UserProperties()) {
        batch["user_properties"][name] = value;
    }
    for (const auto& event : events) {
        batch["events"].push_back({{"id", event.Id},
                                   {"time", event.Time},
                                   {"user_id", event.UserId},
                                   {"screen", event.Screen},
                                   {"name", event.Name},
                                   {"params", Json::parse(event.ParametersJson, nullptr, false)}});
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // and the batch could never be posted.
    return batch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::int64_t> IdsOf(const std::vector<StoredAnalyticsEvent>& events) {
    std::vector<std::int64_t> ids;
    ids.reserve(events.size());
    for (const auto& event : events) {
        ids.push_back(event.Id);
    }
    return ids;
}

// Doubles the wait up to the limit: with the default options successive failures wait 5, 10, 20,
// 40, 80, 160 and then 300 seconds, since 320 is over the maximum.
void PostFailed(const std::string& why) {
    auto& state = State();
    state.RetryDelay = state.RetryDelay <= 0 ? state.Options.FirstRetrySeconds
                                             : std::min(state.RetryDelay * 2, state.Options.MaxRetrySeconds);
    state.NextAttempt = engine::Time::unscaledTime() + state.RetryDelay;
    Debug::LogWarning("Analytics: posting a batch failed (" + why + "); next try in " +
                      std::to_string(static_cast<int>(state.RetryDelay)) + " s");
}

void PostBatch() {
    auto& state = State();
    auto events = state.Store->Unsent(state.Options.BatchSize);
    if (events.empty()) {
        // Stops Update from asking the store again each frame until LogEvent restarts the clock.
        state.OldestWaitingSince = -1;
        return;
    }
    // The ids are fixed now and travel with the callback, so events logged while the post is under
    // way are not marked sent with it.
    auto ids = IdsOf(events);
    state.Posting =
        engine::Http::Post(state.UploadUrl, engine::HttpBody{BatchBody(events), "application/json"},
                           state.Options.Http, [ids = std::move(ids)](engine::HttpResult result) {
                               auto& current = State();
                               // Cleared before any early return, because Update starts no post
                               // while this is set.
                               current.Posting.reset();
                               if (!current.Store) {
                                   return;
                               }
                               if (!result.Succeeded()) {
                                   PostFailed(result.Error);
                                   return;
                               }
                               current.Store->MarkSent(ids);
                               current.RetryDelay = 0;
                               // Events beyond this batch start a new wait from now, unless they
                               // already fill a batch, which Update posts without waiting.
                               current.OldestWaitingSince =
                                   current.Store->UnsentCount() > 0 ? engine::Time::unscaledTime() : -1;
                           });
}

void CancelPost() {
    auto& state = State();
    if (state.Posting) {
        engine::Http::Cancel(*state.Posting);
        state.Posting.reset();
    }
}

} // namespace

bool Analytics::Open(const std::filesystem::path& folder, std::int64_t maxRows) {
    Close();
    auto& state = State();
    state.Store = std::make_unique<AnalyticsStore>(folder / "analytics.db", maxRows);
    if (!state.Store->IsOpen()) {
        state.Store.reset();
        return false;
    }
    // Events left unsent by an earlier run go out with the first batch of this one.
    state.OldestWaitingSince = state.Store->UnsentCount() > 0 ? engine::Time::unscaledTime() : -1;
    JoinFrameLoop();
    return true;
}

// The upload address and its options outlast closing; a store opened later posts to the same
// place.
void Analytics::Close() {
    CancelPost();
    auto& state = State();
    state.Store.reset();
    state.UserId.clear();
    state.Screen.clear();
    state.NextAttempt = 0;
    state.RetryDelay = 0;
    state.OldestWaitingSince = -1;
}

bool Analytics::IsOpen() {
    return State().Store != nullptr;
}

void Analytics::SetUploadUrl(std::string url, AnalyticsUploadOptions options) {
    CancelPost();
    auto& state = State();
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
        Debug::LogError("Analytics: the upload address must be http or https, not " + url);
        url.clear();
    }
    state.UploadUrl = std::move(url);
    state.Options = options;
    // With a size of 0 every queue would count as full, yet a batch could hold no events.
    state.Options.BatchSize = std::max(state.Options.BatchSize, 1);
    state.NextAttempt = 0;
    state.RetryDelay = 0;
    // Open may have run before an engine was there to join; this gives the uploader another
    // chance, and does nothing if it has already joined.
    JoinFrameLoop();
}

const std::string& Analytics::UploadUrl() {
    return State().UploadUrl;
}

void Analytics::SetUserId(std::string userId) {
    State().UserId = std::move(userId);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto* store = Store()) {
        store->SetUserProperty(name, value);
    }
}

void Analytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    // Set before logging, so the screen_view event itself already carries the new screen.
    State().Screen = screenName;
    AnalyticsParameter parameters[] = {{"screen_name", screenName}, {"screen_class", screenClass}};
    LogEvent("screen_view", parameters);
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters) {
    auto& state = State();
    if (!state.Store) {
        return;
    }
    state.Store->Append(WallClockSeconds(), state.UserId, state.Screen, name, parameters);
    // Only the first waiting event starts the clock; restarting it for each event would let a
    // steady trickle put off a partial batch again and again.
    if (state.OldestWaitingSince < 0) {
        state.OldestWaitingSince = engine::Time::unscaledTime();
    }
}

void Analytics::Update() {
    auto& state = State();
    if (!state.Store || state.UploadUrl.empty() || state.Posting) {
        return;
    }
    double now = engine::Time::unscaledTime();
    if (now < state.NextAttempt || state.OldestWaitingSince < 0) {
        return;
    }
    bool full = state.Store->UnsentCount() >= state.Options.BatchSize;
    // With the default options 50 unsent events go at once, while 3 go 30 seconds after the clock
    // started.
    if (full || now - state.OldestWaitingSince >= state.Options.FlushSeconds) {
        PostBatch();
    }
}

// Posts synchronously and ignores any retry delay still running, since there is no later frame to
// wait for.
int Analytics::FlushBeforeQuit() {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    auto& state = State();
    if (!state.Store || state.UploadUrl.empty() || state.Store->UnsentCount() == 0) {
        return 0;
    }
    CancelPost(); // its own timeouts are far longer than quitting may take
    // A steady clock is needed because engine time doesn't advance while this loop blocks the
    // frame.
    const auto deadline = steady_clock::now() + state.Options.QuitBudget;
    int accepted = 0;
    std::string failure;
    for (;;) {
        auto events = state.Store->Unsent(state.Options.BatchSize);
        auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        // Tested before the time left, so a queue emptied just at the deadline isn't reported as a
        // failure.
        if (events.empty()) {
            break;
        }
        if (left <= milliseconds(0)) {
            failure = "no time left";
            break;
        }
        auto options = state.Options.Http;
        // Each post gets only the rest of the budget: if the first took 600 of 1500 ms, the next
        // has at most about 900.
        options.ConnectTimeout = std::min(options.ConnectTimeout, left);
        options.TotalTimeout = std::min(options.TotalTimeout, left);
        auto result = engine::Http::PostNow(state.UploadUrl,
                                            engine::HttpBody{BatchBody(events), "application/json"}, options);
        if (!result.Succeeded()) {
            failure = result.Error;
            break;
        }
        state.Store->MarkSent(IdsOf(events));
        accepted += static_cast<int>(events.size());
    }
    if (!failure.empty()) {
        Debug::LogWarning("Analytics: the last post before quitting failed (" + failure + "); " +
                          std::to_string(state.Store->UnsentCount()) +
                          " events stay queued for the next start");
    }
    return accepted;
}

bool Analytics::IsPosting() {
    return State().Posting.has_value();
}

double Analytics::RetryDelay() {
    // The time still to wait, counted down from the next attempt, not the stored length of the
    // delay.
    return std::max(0.0, State().NextAttempt - engine::Time::unscaledTime());
}

AnalyticsStore* Analytics::Store() {
    return State().Store.get();
}

} // namespace sdk
