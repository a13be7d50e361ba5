/*
 * Turns the callback form of an HTTP get into an awaitable task, and cancels the request if the
 * token is cancelled while waiting.
 */
#include "engine/HttpAsync.h"

#include "engine/Await.h"

#include <memory>
#include <optional>

namespace engine {

Task<HttpResult> GetAsync(std::string url, HttpOptions options, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Shared with the callback, so the slot stays valid even if this coroutine ends first.
    auto result = std::make_shared<std::optional<HttpResult>>();
    auto id = Http::Get(std::move(url), options, [result](HttpResult r) { *result = std::move(r); });
    try {
        co_await WaitUntil([result] { return result->has_value(); }, token);
    } catch (const OperationCanceledException&) {
        Http::Cancel(id);
        throw;
    }
    co_return std::move(**result);
}

} // namespace engine
