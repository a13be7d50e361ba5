#pragma once
// The level catalogue: every level of the packaged "levels" text in play order with its progress (lock
// state and best stars), and the time limit and rewards per board height from "rewards". Built once at
// start-up and kept for the run; only the progress changes, through each level's observable values, and
// it is stored as one compact JSON text under "GameDataSaveId":
//   {"States":[{"Stars":3,"Locked":false},{"Stars":0,"Locked":true}]}
// Levels are addressed by their zero-based position; the number shown to the player is position + 1.
// Invariant: LevelDatas never changes length or order after construction, so a level's address is its
// identity for the screens, and the heights in the difficulty map are unique.
#include "engine/json/Json.h"
#include "framework/saving/ISaveState.h"
#include "levels/BoardConfig.h"
#include "levels/DifficultyData.h"
#include "levels/LevelData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pairpath {

class GameData final : public Framework::Utility::ISaveState {
public:
    static constexpr std::string_view SaveId = "GameDataSaveId";
    static constexpr std::string_view LevelsAssetName = "levels";
    static constexpr std::string_view RewardsAssetName = "rewards";

    // The root of the levels file.
    struct LevelsData {
        std::vector<pairpath::BoardConfig> Levels;
        static auto JsonFields() { return std::tuple{engine::JsonField("Levels", &LevelsData::Levels)}; }
    };
    // The progress of one level, and the root of the progress text.
    struct StateData {
        int Stars = 0;
        bool Locked = false;
        static auto JsonFields() {
            return std::tuple{engine::JsonField("Stars", &StateData::Stars),
                              engine::JsonField("Locked", &StateData::Locked)};
        }
    };
    struct StatesData {
        std::vector<StateData> States;
        static auto JsonFields() { return std::tuple{engine::JsonField("States", &StatesData::States)}; }
    };

    // Throws ContentError naming the asset and the fault: a text that is not JSON or whose fields have
    // the wrong types, a levels text without Levels, two difficulty entries with one Height.
    GameData(std::string_view levelsText, std::string_view rewardsText);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // All levels in the order of the levels file; the first open, the rest locked, no stars at first.
    std::vector<std::unique_ptr<LevelData>> LevelDatas;

    // The entry for the level's height; false (and null) when the rewards file has none.
    bool TryGetDifficultyData(const pairpath::BoardConfig& config,
                              const DifficultyData*& difficultyData) const;

    std::string SaveIdentifier() const override { return std::string(SaveId); }
    std::string GetState() const override;
    // Applies the saved entries in order, as far as the catalogue reaches; levels without an entry keep
    // their values. A text that is not progress at all changes nothing and throws JsonParseError. A
    // damaged field (a record that is no object, "Stars":"3") gives its level the first-start value for
    // it, every readable field is applied, and then SalvagedStateError names the damage.
    void LoadState(const std::string& state) override;
    // The constructed progress is the first-start progress.
    void LoadDefaultState() override {}

private:
    std::map<int, DifficultyData> _difficultyDatas;
};

} // namespace pairpath
