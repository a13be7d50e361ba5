#pragma once
// Time spans as labels for the player: "1 day, 5 seconds", "2 hours", "0 seconds". Each part is shown
// when asked for and when the span's absolute value has at least one of that unit; the numbers printed
// are the span's own signed parts, and milliseconds are ignored. Spans are the shared values' 100-nanosecond
// ticks; std::chrono durations of whole units convert to them by themselves.
#include "framework/values/TimeSpan.h"

#include <string>

namespace Framework::Utility {

class TimeSpanExtensions {
public:
    TimeSpanExtensions() = delete;

    static std::string ToReadableString(TimeSpan span, bool showSeconds = true, bool showMinutes = true,
                                        bool showHours = true, bool showDays = true);
    // Whole days / 365.25, rounded half away from zero.
    static std::string ToReadableAgeString(TimeSpan span);
};

} // namespace Framework::Utility
