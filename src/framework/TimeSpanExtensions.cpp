#include "framework/TimeSpanExtensions.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace Framework::Utility {
namespace {

// The span's parts as the platform's time span splits it: whole days, then hours 0-23, minutes and
// seconds 0-59, all carrying the span's sign.
struct Parts {
    std::int64_t Days, Hours, Minutes, Seconds;
    explicit Parts(std::chrono::microseconds span) {
        using namespace std::chrono;
        const auto us = span.count();
        Days = us / duration_cast<microseconds>(days(1)).count();
        Hours = us / duration_cast<microseconds>(hours(1)).count() % 24;
        Minutes = us / duration_cast<microseconds>(minutes(1)).count() % 60;
        Seconds = us / duration_cast<microseconds>(seconds(1)).count() % 60;
    }
};

std::string Part(bool show, std::int64_t absolute, std::int64_t value, const char* unit, const char* separator) {
    if (!show || absolute <= 0) return {};
    return fmt::format("{0} {1}{2}{3}", value, unit, value == 1 ? "" : "s", separator);
}

} // namespace

std::string TimeSpanExtensions::ToReadableString(std::chrono::microseconds span, bool showSeconds, bool showMinutes,
                                                 bool showHours, bool showDays) {
    const Parts own(span);
    const Parts absolute(span < std::chrono::microseconds::zero() ? -span : span);
    auto text = fmt::format("{0}{1}{2}{3}", Part(showDays, absolute.Days, own.Days, "day", ", "),
                            Part(showHours, absolute.Hours, own.Hours, "hour", ", "),
                            Part(showMinutes, absolute.Minutes, own.Minutes, "minute", ", "),
                            Part(showSeconds, absolute.Seconds, own.Seconds, "second", ""));
    if (text.ends_with(", ")) text.resize(text.size() - 2);
    return text.empty() ? "0 seconds" : text;
}

std::string TimeSpanExtensions::ToReadableAgeString(std::chrono::microseconds span) {
    const auto days = Parts(span).Days;
    return fmt::format("{0}", static_cast<long long>(std::round(static_cast<double>(days) / 365.25)));
}

} // namespace Framework::Utility
