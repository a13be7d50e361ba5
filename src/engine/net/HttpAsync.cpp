#include "engine/net/HttpAsync.h"

#include "engine/async/Await.h"

#include <memory>
#include <optional>

namespace engine {

Task<HttpResult> GetAsync(std::string url, HttpOptions options, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto result = std::make_shared<std::optional<HttpResult>>();
    auto id = Http::Get(std::move(url), options, [result](HttpResult r) { *result = std::move(r); });
    // The awaiter is built in a statement of its own: GCC 12 destroys a capturing lambda temporary inside
    // a co_await expression twice, which here dropped the last reference to the result too early.
    auto arrival = WaitUntil([result] { return result->has_value(); }, token);
    try {
        co_await arrival;
    } catch (const OperationCanceledException&) {
        Http::Cancel(id);
        throw;
    }
    co_return std::move(**result);
}

} // namespace engine
