#pragma once
// The outcome of one HTTP request. A network error (no connection, a timeout, too many redirects, a body
// over the size cap) has no usable response; an HTTP error is a response whose status is 400 or more,
// and keeps the server's body. Error is empty exactly when the request succeeded.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class HttpOutcome { Success, NetworkError, HttpError };

struct HttpResult {
    HttpOutcome Outcome = HttpOutcome::NetworkError;
    long StatusCode = 0; // 0 when no response arrived
    std::string Body;    // the bytes as served (after content decoding)
    std::string Error; // such as "HTTP/1.1 404 Not Found" or "Operation timed out after 200 milliseconds ..."
    std::string Url;   // the address finally answered, after redirects

    bool Succeeded() const { return Outcome == HttpOutcome::Success; }
    bool IsNetworkError() const { return Outcome == HttpOutcome::NetworkError; }
    bool IsHttpError() const { return Outcome == HttpOutcome::HttpError; }
    std::string_view Text() const { return Body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(Body.data()), Body.size()};
    }
};

} // namespace engine
