#pragma once
// The names of the game's shared value assets under assets/data/, for code that looks a value up instead of
// being handed it by a scene: DataAssets::Get<ScriptableIntValue>(SharedValueNames::SelectedLevelIndex).
#include <string_view>

namespace Framework::Utility {

struct SharedValueNames {
    // ScriptableIntValue
    static constexpr std::string_view SelectedLevelIndex = "values/SelectedLevelIndex";
    static constexpr std::string_view CurrentBoardWidth = "values/CurrentBoardWidth";
    static constexpr std::string_view CurrentBoardHeight = "values/CurrentBoardHeight";
    static constexpr std::string_view Stars = "values/Stars";
    static constexpr std::string_view MaxStars = "values/MaxStars";
    static constexpr std::string_view Shuffles = "values/Shuffles";             // currency Shuffles
    static constexpr std::string_view Hints = "values/Hints";                   // currency Hints
    static constexpr std::string_view Diffuses = "values/Diffuses";             // currency Diffuses
    static constexpr std::string_view StartupCounter = "values/StartupCounter"; // currency StartupCounter
    // ScriptableSpanValue
    static constexpr std::string_view RemainingTime = "values/RemainingTime";
    // ScriptableBoolValue
    static constexpr std::string_view TimerEnabled =
        "values/TimerEnabled"; // currency Timer, the settings switch
    static constexpr std::string_view ForceEnableTimer = "values/ForceEnableTimer";
    static constexpr std::string_view ShowTimer = "values/ShowTimer";
    static constexpr std::string_view UnlockingNewLevel = "values/UnlockingNewLevel";
};

} // namespace Framework::Utility
