#pragma once
// One level's record from the levels file: the board height (the columns follow from the board area),
// the shifting rule, the number of bomb tiles and the picture set. A field the file lacks is 0.
#include "board/RotateLogic.h"
#include "engine/json/Json.h"

#include <tuple>

namespace pairpath {

struct BoardConfig {
    int Height = 0;
    int AssetType = 0; // carried with the level; nothing in the game reads it
    RotateLogic Movement = RotateLogic::None;
    int BombCardCount = 0;
    int ImageSetIndex = 0;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Height", &BoardConfig::Height),
                          engine::JsonField("AssetType", &BoardConfig::AssetType),
                          engine::JsonField("Movement", &BoardConfig::Movement),
                          engine::JsonField("BombCardCount", &BoardConfig::BombCardCount),
                          engine::JsonField("ImageSetIndex", &BoardConfig::ImageSetIndex)};
    }
    bool operator==(const BoardConfig&) const = default;
};

} // namespace pairpath
