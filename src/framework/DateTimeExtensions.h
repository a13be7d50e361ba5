#pragma once
// Unix milliseconds to and from dates. A date is read at face value: a local time counts from the local
// midnight of 1970-01-01 exactly as a UTC time counts from the UTC one, with no zone applied.
#include <chrono>
#include <cstdint>

namespace Framework::Utility {

class DateTimeExtensions {
public:
    DateTimeExtensions() = delete;

    // Milliseconds since 1970-01-01 00:00:00, truncated toward zero.
    template <class Duration> static std::int64_t ToUnixMilliseconds(std::chrono::sys_time<Duration> time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }
    template <class Duration> static std::int64_t ToUnixMilliseconds(std::chrono::local_time<Duration> time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }

    // 1970-01-01 00:00:00 UTC plus milliseconds, as a UTC time.
    static std::chrono::sys_time<std::chrono::milliseconds> FromUnixMilliseconds(std::int64_t milliseconds) {
        return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace Framework::Utility
