/*
 * Follows the remaining time from Awake to OnDestroy and switches the warning object to match.
 * Configure has to come first, because Awake subscribes to the value it stored.
 */
#include "play/TimeRunningOutBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Assert.h"

#include <chrono>

namespace pairpath {

void TimeRunningOutBehaviour::Configure(SpanValue* remaining, engine::Ref<engine::GameObject> warning,
                                        int seconds) {
    PAIRPATH_ASSERT(remaining != nullptr, "The time warning needs the remaining time");
    _remaining = remaining;
    _warning = warning;
    _seconds = seconds;
}

void TimeRunningOutBehaviour::Awake() {
    PAIRPATH_ASSERT(_remaining != nullptr, "The time warning was not configured");
    _remaining->ValueChanged.Add(this, &TimeRunningOutBehaviour::RemainingChanged);
    // Applies the present value at once, so the warning is right without waiting for a change.
    RemainingChanged(*_remaining);
}

void TimeRunningOutBehaviour::OnDestroy() {
    _remaining->ValueChanged.Remove(this, &TimeRunningOutBehaviour::RemainingChanged);
}

void TimeRunningOutBehaviour::RemainingChanged(SpanValue& remaining) {
    const auto left = remaining.Value();
    // With a threshold of 10, exactly 10 seconds shows the warning, while 11 seconds and 0 hide
    // it.
    const bool runningOut =
        left > Framework::Utility::TimeSpan::zero() && left <= std::chrono::seconds(_seconds);
    // Acts only when the state differs, so repeated ticks don't switch the object again.
    if (auto* warning = _warning.Get(); warning != nullptr && warning->activeSelf() != runningOut) {
        warning->SetActive(runningOut);
    }
}

} // namespace pairpath
