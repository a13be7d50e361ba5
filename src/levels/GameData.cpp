#include "levels/GameData.h"

#include "engine/json/JsonReader.h"
#include "levels/ContentError.h"
#include "levels/DifficultyDatas.h"

namespace pairpath {

namespace {

[[noreturn]] void Fail(std::string_view asset, const std::string& fault) {
    throw ContentError(std::string(asset) + ": " + fault);
}

std::vector<pairpath::BoardConfig> ReadLevels(std::string_view text) {
    try {
        // The mapping can't tell an absent array from an empty one, so look for the field first.
        engine::JsonReader reader(text);
        auto root = reader.Root();
        root.ExpectObject(engine::JsonReader::Path{});
        if (!root.Member("Levels")) {
            Fail(GameData::LevelsAssetName, "no \"Levels\" array");
        }
        return engine::Json::FromJson<GameData::LevelsData>(text).Levels;
    } catch (const engine::JsonParseError& error) {
        Fail(GameData::LevelsAssetName, error.what());
    }
}

std::map<int, DifficultyData> ReadDifficulties(std::string_view text) {
    DifficultyDatas file;
    try {
        file = engine::Json::FromJson<DifficultyDatas>(text);
    } catch (const engine::JsonParseError& error) {
        Fail(GameData::RewardsAssetName, error.what());
    }
    std::map<int, DifficultyData> byHeight;
    std::map<int, std::size_t> entryOf; // height → 1-based entry, for the message
    for (std::size_t i = 0; i < file.Difficulties.size(); ++i) {
        auto& entry = file.Difficulties[i];
        auto [first, added] = entryOf.emplace(entry.Height, i + 1);
        if (!added) {
            Fail(GameData::RewardsAssetName, "two entries for Height " + std::to_string(entry.Height) +
                                                 " (entries " + std::to_string(first->second) + " and " +
                                                 std::to_string(i + 1) + ")");
        }
        byHeight.emplace(entry.Height, std::move(entry));
    }
    return byHeight;
}

} // namespace

GameData::GameData(std::string_view levelsText, std::string_view rewardsText) {
    auto levels = ReadLevels(levelsText);
    _difficultyDatas = ReadDifficulties(rewardsText);
    LevelDatas.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelDatas.push_back(std::make_unique<LevelData>(std::to_string(i + 1), i != 0, levels[i]));
    }
}

bool GameData::TryGetDifficultyData(const pairpath::BoardConfig& config,
                                    const DifficultyData*& difficultyData) const {
    auto it = _difficultyDatas.find(config.Height);
    difficultyData = it == _difficultyDatas.end() ? nullptr : &it->second;
    return difficultyData != nullptr;
}

std::string GameData::GetState() const {
    StatesData data;
    data.States.reserve(LevelDatas.size());
    for (const auto& level : LevelDatas) {
        data.States.push_back(StateData{level->Stars().Value(), level->IsLocked().Value()});
    }
    return engine::Json::ToJson(data);
}

void GameData::LoadState(const std::string& state) {
    auto data = engine::Json::FromJson<StatesData>(state); // read fully before anything changes
    auto count = std::min(data.States.size(), LevelDatas.size());
    for (std::size_t i = 0; i < count; ++i) {
        LevelDatas[i]->IsLocked().SetValue(data.States[i].Locked);
        LevelDatas[i]->Stars().SetValue(data.States[i].Stars);
    }
}

} // namespace pairpath
