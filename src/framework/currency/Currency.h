#pragma once
// The tags of the game's saved counters and switches. The numbers are stored in the saved currency record,
// so they never change.
#include "framework/assets/AssetFields.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Framework::Utility {

enum class Currency : std::int32_t {
    Shuffles = 0,
    Hints = 1,
    Level = 2,
    Timer = 3,
    Diffuses = 4,
    StartupCounter = 5
};

template <> struct AssetEnum<Currency> {
    static constexpr std::string_view TypeName = "Currency";
    static constexpr std::array<std::string_view, 6> Names{"Shuffles", "Hints",    "Level",
                                                           "Timer",    "Diffuses", "StartupCounter"};
};

} // namespace Framework::Utility
