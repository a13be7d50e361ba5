#pragma once
// One end-of-level reward: given when the level result reaches TargetPercent percent of the scale. For
// Star entries, Amount is the number of stars the entry is worth.
#include "engine/json/Json.h"
#include "levels/RewardType.h"

#include <tuple>

namespace pairpath {

struct RewardData {
    RewardType Type = RewardType::Hint;
    int Amount = 0;
    int TargetPercent = 0;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Type", &RewardData::Type),
                          engine::JsonField("Amount", &RewardData::Amount),
                          engine::JsonField("TargetPercent", &RewardData::TargetPercent)};
    }
    bool operator==(const RewardData&) const = default;
};

} // namespace pairpath
