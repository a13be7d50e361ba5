/*
 * Follows an observable time span from Awake to OnDestroy and writes its value to the label.
 * Remaining has to be set before Awake, the one place that subscribes.
 */
#include "app/TimeLeftLabel.h"

#include "engine/ui/Text.h"

#include <chrono>
#include <fmt/format.h>

namespace pairpath {

std::string TimeLeftLabel::Format(Framework::Utility::TimeSpan span) {
    // Fractions are cut and negative spans count as zero: 125.9 seconds show as 2:05.
    const auto seconds =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
    return fmt::format("{0}:{1:02}", seconds / 60, seconds % 60);
}

void TimeLeftLabel::Awake() {
    if (Remaining != nullptr) {
        Remaining->ValueChanged.Add(this, &TimeLeftLabel::Changed);
        Changed(*Remaining);
    }
}

void TimeLeftLabel::OnDestroy() {
    if (Remaining != nullptr) {
        Remaining->ValueChanged.Remove(this, &TimeLeftLabel::Changed);
    }
}

void TimeLeftLabel::Changed(SpanValue& value) {
    if (auto* label = Label.Get()) {
        label->text = Format(value.Value());
    }
}

} // namespace pairpath
