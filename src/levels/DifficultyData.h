#pragma once
// The time limit and the end-of-level rewards of every level with one board height. Height is unique
// within the rewards file; Seconds is 200 when the file leaves it out. A Rewards list the file leaves out
// reads as an empty one: both mean the height has no reward list.
#include "engine/json/Json.h"
#include "levels/RewardData.h"

#include <tuple>
#include <vector>

namespace pairpath {

struct DifficultyData {
    static constexpr int DefaultSeconds = 200;

    std::vector<RewardData> Rewards;
    int Seconds = DefaultSeconds;
    int Height = 0;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Rewards", &DifficultyData::Rewards),
                          engine::JsonField("Seconds", &DifficultyData::Seconds),
                          engine::JsonField("Height", &DifficultyData::Height)};
    }
    bool operator==(const DifficultyData&) const = default;
};

} // namespace pairpath
