#pragma once
// The root of the rewards file: one entry per board height, in file order; empty when absent.
#include "engine/json/Json.h"
#include "levels/DifficultyData.h"

#include <tuple>
#include <vector>

namespace pairpath {

struct DifficultyDatas {
    std::vector<DifficultyData> Difficulties;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Difficulties", &DifficultyDatas::Difficulties)};
    }
};

} // namespace pairpath
