#pragma once
// The time-span type of the shared values: a signed count of 100-nanosecond ticks, so spans keep the same
// resolution (and the same text forms) as the remaining-time values the game displays.
#include <chrono>
#include <cstdint>
#include <ratio>

namespace Framework::Utility {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace Framework::Utility
