/*
 * Turns a tick count into text and keeps a label following a shared span. Enabling and every later
 * change go through CurrencyValueChanged to Format, where a text format, if present, wins over
 * DisplaySimple. All forms split the ticks through Parts, whose fields carry the span's sign, so
 * each form handles negative spans in its own way.
 */
#include "framework/values/DisplayScriptableSpanValue.h"

#include "engine/log/Debug.h"

#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>

namespace Framework::Utility {

namespace {

// A tick is 100 nanoseconds, which is why the fraction in ConstantForm has seven digits.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

// The span's components, each with the span's sign, as the game's time texts count them.
struct Parts {
    // Integer division truncates toward zero and the remainder keeps the dividend's sign: -90
    // seconds gives Minutes -1 and Seconds -30.
    std::int64_t Days, Hours, Minutes, Seconds, Fraction;
    explicit Parts(std::int64_t ticks)
        : Days(ticks / TicksPerDay), Hours(ticks / TicksPerHour % 24), Minutes(ticks / TicksPerMinute % 60),
          Seconds(ticks / TicksPerSecond % 60), Fraction(ticks % TicksPerSecond) {}
};

// [-][d.]hh:mm:ss[.fffffff]
std::string ConstantForm(std::int64_t ticks) {
    const Parts p(ticks);
    // The sign is written once, from the whole count, and the parts follow without theirs: -90
    // seconds becomes "-00:01:30".
    std::string text = ticks < 0 ? "-" : "";
    if (p.Days != 0) {
        text += fmt::format("{}.", std::llabs(p.Days));
    }
    text +=
        fmt::format("{:02}:{:02}:{:02}", std::llabs(p.Hours), std::llabs(p.Minutes), std::llabs(p.Seconds));
    if (p.Fraction != 0) {
        // Zero padding keeps the place value: a single tick prints as ".0000001".
        text += fmt::format(".{:07}", std::llabs(p.Fraction));
    }
    return text;
}

// "1 day, 5 seconds": the parts present in the span's size, printed with its sign; "0 seconds" for none.
std::string ReadableForm(std::int64_t ticks) {
    const Parts p(ticks);
    // Needed for the presence test only, because a negative part would always fall below 1 and be
    // left out.
    const Parts size(ticks < 0 ? -ticks : ticks);
    auto part = [](std::int64_t shown, std::int64_t magnitude, const char* unit, const char* separator) {
        if (magnitude < 1) {
            return std::string();
        }
        // Only a shown value of exactly 1 is singular, so minus one day reads "-1 days".
        return fmt::format("{} {}{}{}", shown, unit, shown == 1 ? "" : "s", separator);
    };
    std::string text = part(p.Days, size.Days, "day", ", ") + part(p.Hours, size.Hours, "hour", ", ") +
                       part(p.Minutes, size.Minutes, "minute", ", ") +
                       part(p.Seconds, size.Seconds, "second", "");
    // Without seconds the text ends in a separator: exactly one day arrives as "1 day, " and is
    // cut to "1 day".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) {
        text.resize(text.size() - 2);
    }
    return text.empty() ? "0 seconds" : text;
}

} // namespace

std::string DisplayScriptableSpanValue::Format(TimeSpan span, const std::optional<std::string>& textFormat,
                                               bool displaySimple) {
    const auto ticks = span.count();
    if (textFormat) {
        const Parts p(ticks);
        // The format is known only at run time, so a malformed one throws fmt::format_error, which
        // CurrencyValueChanged catches.
        return fmt::format(fmt::runtime(*textFormat), p.Days, p.Hours, p.Minutes, p.Seconds);
    }
    return displaySimple ? ConstantForm(ticks) : ReadableForm(ticks);
}

void DisplayScriptableSpanValue::OnEnable() {
    if (!ValueToDisplay) {
        return;
    }
    ValueToDisplay->ValueChanged.Add(this, &DisplayScriptableSpanValue::CurrencyValueChanged);
    CurrencyValueChanged(*ValueToDisplay);
}

void DisplayScriptableSpanValue::OnDisable() {
    if (ValueToDisplay) {
        ValueToDisplay->ValueChanged.Remove(this, &DisplayScriptableSpanValue::CurrencyValueChanged);
    }
}

void DisplayScriptableSpanValue::CurrencyValueChanged(IObservableValue<TimeSpan>& observable) {
    auto* label = DisplayingText.Get();
    if (!label) {
        return;
    }
    try {
        // Format throws before the assignment, so a bad format leaves the label's previous text in
        // place.
        label->text = Format(observable.Value(), _textFormat, DisplaySimple);
    } catch (const fmt::format_error& error) {
        engine::Debug::LogError("The time format \"" + _textFormat.value_or("") +
                                "\" cannot be used: " + error.what());
    }
}

} // namespace Framework::Utility
