#pragma once
// A saveable cooldown stamp: when a challenge was last completed (on the device's local clock) and how
// long until the next one is open. Whoever creates one saves and loads it through the save system under
// its SaveIdentifier; the stored form is "MM/dd/yyyy HH:mm:ss", so fractions of a second are lost.
// Invariant: RemainingTime() is negative once the cooldown has passed, and hugely negative while no
// challenge was ever completed (LastChallenge at the minimum date, year 1).
#include "framework/saving/ISaveState.h"
#include "framework/values/TimeSpan.h"

#include <chrono>
#include <string>

namespace Framework::Utility {

class TimedChallenge : public ISaveState {
public:
    using LocalTime = std::chrono::local_time<TimeSpan>;

    explicit TimedChallenge(std::string uniqueId) : _saveIdentifier(std::move(uniqueId)) {}

    LocalTime LastChallenge = MinValue();
    TimeSpan Cooldown = std::chrono::hours(24);

    // Cooldown - (now - LastChallenge).
    TimeSpan RemainingTime() const { return Cooldown - (Now() - LastChallenge); }
    void CompleteChallenge() { LastChallenge = Now(); }

    std::string SaveIdentifier() const override { return _saveIdentifier; }
    std::string GetState() const override;
    // Reads a date and time in the invariant forms ("MM/dd/yyyy HH:mm:ss", with or without the time or the
    // seconds, 12-hour with AM/PM, or "yyyy-MM-ddTHH:mm:ss"). Throws std::runtime_error for anything else.
    void LoadState(const std::string& state) override;
    // Nothing to do: LastChallenge keeps its value.
    void LoadDefaultState() override {}

    // 0001-01-01 00:00:00.
    static LocalTime MinValue();
    // The device's local clock.
    static LocalTime Now();
    static std::string Format(LocalTime time);
    static LocalTime Parse(const std::string& text);

private:
    std::string _saveIdentifier;
};

} // namespace Framework::Utility
