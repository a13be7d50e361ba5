/*
 * Turns time spans into English text by splitting the tick count with integer division.
 * ToReadableString splits the span twice: the signed parts supply the printed numbers and the
 * absolute parts decide which units appear.
 */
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
    explicit Parts(TimeSpan span) {
        using namespace std::chrono;
        const auto ticks = span.count();
        Days = ticks / TimeSpan(days(1)).count();
        // A span of 26 hours gives 1 day and 2 hours. Division and remainder both truncate toward
        // zero, so minus 26 hours gives -1 and -2.
        Hours = ticks / TimeSpan(hours(1)).count() % 24;
        Minutes = ticks / TimeSpan(minutes(1)).count() % 60;
        Seconds = ticks / TimeSpan(seconds(1)).count() % 60;
    }
};

std::string Part(bool show, std::int64_t absolute, std::int64_t value, const char* unit,
                 const char* separator) {
    if (!show || absolute <= 0) {
        return {};
    }
    return fmt::format("{0} {1}{2}{3}", value, unit, value == 1 ? "" : "s", separator);
}

} // namespace

std::string TimeSpanExtensions::ToReadableString(TimeSpan span, bool showSeconds, bool showMinutes,
                                                 bool showHours, bool showDays) {
    const Parts own(span);
    const Parts absolute(span < TimeSpan::zero() ? -span : span);
    auto text = fmt::format("{0}{1}{2}{3}", Part(showDays, absolute.Days, own.Days, "day", ", "),
                            Part(showHours, absolute.Hours, own.Hours, "hour", ", "),
                            Part(showMinutes, absolute.Minutes, own.Minutes, "minute", ", "),
                            Part(showSeconds, absolute.Seconds, own.Seconds, "second", ""));
    // Needed when the seconds part is hidden or zero: exactly two hours reads "2 hours, " before
    // the trim.
    if (text.ends_with(", ")) {
        text.resize(text.size() - 2);
    }
    return text.empty() ? "0 seconds" : text;
}

std::string TimeSpanExtensions::ToReadableAgeString(TimeSpan span) {
    const auto days = Parts(span).Days;
    // 182 days is about 0.498 years and gives "0"; 200 days is about 0.548 and gives "1".
    return fmt::format("{0}", static_cast<long long>(std::round(static_cast<double>(days) / 365.25)));
}

} // namespace Framework::Utility
