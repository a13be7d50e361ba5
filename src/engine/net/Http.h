#pragma once
// Asynchronous HTTP GET and POST for the game's downloads (configuration, cross-promotion lists and icons)
// and uploads (analytics batches). Get() and Post() return at once; one worker thread runs every transfer
// side by side, and a finished request's callback runs on the thread that calls Poll(): the first request
// made under a running engine hooks Poll into its completion phase, so a callback touches game state on
// the main thread only and no frame ever waits for the network. Every request ends in exactly one callback,
// unless it is cancelled or Shutdown() comes first; then its callback never runs. Game code awaits downloads
// through GetAsync (HttpAsync.h).
#include "engine/net/HttpResult.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct HttpOptions {
    std::chrono::milliseconds ConnectTimeout{10'000};
    std::chrono::milliseconds TotalTimeout{30'000};
    std::size_t MaxBodyBytes = std::size_t{8} * 1024 * 1024;
    int MaxRedirects = 5; // 0 refuses every redirect
};

using HttpRequestId = std::uint64_t;

// What a POST sends: the bytes and their media type, such as "application/json".
struct HttpBody {
    std::string Content;
    std::string ContentType = "application/octet-stream";
};

class Http {
public:
    using Callback = std::function<void(HttpResult)>;

    // Only http and https addresses are fetched; anything else ends in a network error.
    static HttpRequestId Get(std::string url, const HttpOptions& options, Callback callback);
    static HttpRequestId Get(std::string url, Callback callback);
    // Sends the body as a POST (analytics batches); the answer arrives like a GET's.
    static HttpRequestId Post(std::string url, HttpBody body, const HttpOptions& options, Callback callback);
    // Sends a POST on the calling thread and returns its answer, waiting at most the options' timeouts.
    // For the last upload before the game ends, when no frame will poll again; never from a frame.
    static HttpResult PostNow(std::string url, HttpBody body, const HttpOptions& options);
    // After this returns the request's callback never runs.
    static void Cancel(HttpRequestId id);

    // Runs the callbacks of the requests finished so far, in the order they finished; returns how many.
    // A callback that throws is written to the log and the others still run.
    static int Poll();
    // Requests whose callback has not run yet.
    static std::size_t PendingCount();
    // Blocks until a finished request is waiting for Poll(), at most maxWait. For tools and tests: the
    // game never calls it from a frame.
    static bool WaitForCompletion(std::chrono::milliseconds maxWait);
    // Stops the worker and drops every pending request and callback. Get() starts a new worker later.
    static void Shutdown();
};

} // namespace engine
