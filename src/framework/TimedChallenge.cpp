/*
 * Converts the completion stamp to and from text and reads the device's local time. Parsing has
 * two stages: ReadInvariant scans the text with small helpers that share one position and move it
 * past what they accept, and Parse turns the resulting fields into a time point or throws.
 * GetState and LoadState go through Format and Parse, so whatever Format writes must stay readable
 * by ReadInvariant.
 */
#include "framework/TimedChallenge.h"

#include <cctype>
#include <ctime>
#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Framework::Utility {
namespace {

using namespace std::chrono;

// Reads digits at pos (at least minDigits, at most maxDigits).
std::optional<int> Number(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
    int value = 0, digits = 0;
    // Stopping at maxDigits also keeps value from overflowing, since callers ask for at most 7
    // digits. A further digit stays unread for the next step to deal with.
    while (pos < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits < minDigits) {
        return std::nullopt;
    }
    return value;
}

bool Take(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
}

// The defaults stand for whatever the text leaves out, so a date without a time reads as midnight.
struct Fields {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    long Fraction = 0; // ticks
};

// "12:05", "12:05:09", "12:05:09.123", each optionally followed by AM or PM.
bool ReadTime(std::string_view text, std::size_t& pos, Fields& f) {
    auto hour = Number(text, pos, 1, 2);
    if (!hour || !Take(text, pos, ':')) {
        return false;
    }
    auto minute = Number(text, pos, 2, 2);
    if (!minute) {
        return false;
    }
    f.Hour = *hour;
    f.Minute = *minute;
    if (Take(text, pos, ':')) {
        auto second = Number(text, pos, 2, 2);
        if (!second) {
            return false;
        }
        f.Second = *second;
        if (Take(text, pos, '.')) {
            const auto start = pos;
            auto fraction = Number(text, pos, 1, 7);
            if (!fraction) {
                return false;
            }
            // Scales the digits to 100-nanosecond ticks: ".5" has one digit, so 5 is multiplied by
            // 1,000,000 and gives 5,000,000 ticks, half a second.
            long scale = 1;
            for (auto d = pos - start; d < 7; ++d) {
                scale *= 10;
            }
            f.Fraction = *fraction * scale;
        }
    }
    SkipSpaces(text, pos);
    const auto rest = text.substr(pos);
    // The marker must be upper case and end the text. Otherwise pos stays where it is, and the
    // end-of-text check in ReadInvariant rejects the leftover.
    if (rest == "AM" || rest == "PM") {
        if (f.Hour < 1 || f.Hour > 12) {
            return false;
        }
        // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15.
        f.Hour = f.Hour % 12 + (rest == "PM" ? 12 : 0);
        pos = text.size();
    }
    return true;
}

// Tells the two date orders apart by the character after the first number: a dash means year
// first, otherwise a slash must follow and the month comes first.
std::optional<Fields> ReadInvariant(std::string_view text) {
    Fields f;
    std::size_t pos = 0;
    SkipSpaces(text, pos);
    auto first = Number(text, pos, 1, 4);
    if (!first) {
        return std::nullopt;
    }
    if (Take(text, pos, '-')) { // yyyy-MM-dd[THH:mm[:ss]]
        auto month = Number(text, pos, 2, 2);
        if (!month || !Take(text, pos, '-')) {
            return std::nullopt;
        }
        auto day = Number(text, pos, 2, 2);
        if (!day) {
            return std::nullopt;
        }
        f.Year = *first;
        f.Month = *month;
        f.Day = *day;
        // Once a T or a space follows the date, a readable time must come too; the slash form
        // below tolerates trailing spaces instead.
        if ((Take(text, pos, 'T') || Take(text, pos, ' ')) && !ReadTime(text, pos, f)) {
            return std::nullopt;
        }
    } else { // M/d/yyyy[ H:mm[:ss]]
        if (!Take(text, pos, '/')) {
            return std::nullopt;
        }
        auto day = Number(text, pos, 1, 2);
        if (!day || !Take(text, pos, '/')) {
            return std::nullopt;
        }
        auto year = Number(text, pos, 4, 4);
        if (!year) {
            return std::nullopt;
        }
        f.Month = *first;
        f.Day = *day;
        f.Year = *year;
        SkipSpaces(text, pos);
        if (pos < text.size() && !ReadTime(text, pos, f)) {
            return std::nullopt;
        }
    }
    SkipSpaces(text, pos);
    if (pos != text.size()) {
        return std::nullopt;
    }
    // Number limits only the count of digits, so an hour of 24 or a minute of 75 gets this far and
    // is refused here.
    if (f.Hour > 23 || f.Minute > 59 || f.Second > 59 || f.Year < 1) {
        return std::nullopt;
    }
    // ok() checks the day against its month, leap years included: 2/29/2024 passes and 2/29/2023
    // does not.
    if (!year_month_day(year(f.Year), month(static_cast<unsigned>(f.Month)),
                        day(static_cast<unsigned>(f.Day)))
             .ok()) {
        return std::nullopt;
    }
    return f;
}

} // namespace

TimedChallenge::LocalTime TimedChallenge::MinValue() {
    // Formats as "01/01/0001 00:00:00", which parses back to the same value, so a challenge never
    // completed stays that way across a save.
    return LocalTime(local_days(year(1) / January / 1));
}

TimedChallenge::LocalTime TimedChallenge::Now() {
    const auto now = system_clock::now();
    const std::time_t stamp = system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&stamp, &local);
    // The offset from UTC in force at this moment, daylight saving included; adding it turns the
    // UTC time into local clock time.
    const auto offset = seconds(local.tm_gmtoff);
    return LocalTime(duration_cast<TimeSpan>(now.time_since_epoch()) + offset);
}

std::string TimedChallenge::Format(LocalTime time) {
    // floor goes to the earlier midnight even for dates before 1970, so time - date is never
    // negative.
    const auto date = floor<days>(time);
    const year_month_day ymd(date);
    const hh_mm_ss<TimeSpan> clock(time - date);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

TimedChallenge::LocalTime TimedChallenge::Parse(const std::string& text) {
    auto f = ReadInvariant(text);
    if (!f) {
        throw std::runtime_error("String '" + text + "' was not recognized as a valid DateTime.");
    }
    const local_days date(year(f->Year) / month(static_cast<unsigned>(f->Month)) /
                          day(static_cast<unsigned>(f->Day)));
    return LocalTime(date) + hours(f->Hour) + minutes(f->Minute) + seconds(f->Second) + TimeSpan(f->Fraction);
}

std::string TimedChallenge::GetState() const {
    return Format(LastChallenge);
}

void TimedChallenge::LoadState(const std::string& state) {
    // When Parse throws, the assignment does not happen and LastChallenge keeps its earlier value.
    LastChallenge = Parse(state);
}

} // namespace Framework::Utility
