/*
 * Builds the level catalogue from two JSON texts and converts its progress to and from a saved
 * text. The constructor checks both texts first, and JSON faults in them are rethrown as
 * ContentError with the asset's name, so levels are made only from accepted data. Saved progress
 * is treated more gently: LoadState reads records into a local list, collecting faults as text,
 * then writes them to the levels' observable values. Saved records are matched to levels by
 * position alone, so reordering the levels text would hand progress to other levels.
 */
#include "levels/GameData.h"

#include "engine/json/JsonReader.h"
#include "framework/saving/SalvagedStateError.h"
#include "levels/BoardArea.h"
#include "levels/ContentError.h"
#include "levels/DifficultyDatas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pairpath {

namespace {

// Being noreturn, it lets callers end a catch block with it and still need no return value.
[[noreturn]] void Fail(std::string_view asset, const std::string& fault) {
    throw ContentError(std::string(asset) + ": " + fault);
}

// A game needs a level, and every level a board the board area can show.
void CheckLevels(const std::vector<pairpath::BoardConfig>& levels) {
    if (levels.empty()) {
        Fail(GameData::LevelsAssetName, "the \"Levels\" array is empty; the game needs at least one level");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int height = levels[i].Height;
        // The message gives both countings: a bad height at i = 4 is reported as level 5
        // (Levels[4]).
        if (!BoardArea::IsPlayableHeight(height)) {
            Fail(GameData::LevelsAssetName, "level " + std::to_string(i + 1) + " (Levels[" +
                                                std::to_string(i) + "]) has Height " +
                                                std::to_string(height) + ", which no board can show");
        }
    }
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
        auto levels = engine::Json::FromJson<GameData::LevelsData>(text).Levels;
        CheckLevels(levels);
        return levels;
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
        // emplace leaves an existing entry alone, so first still points at the earlier one: if
        // entries 1 and 3 share a Height, i is 2 and the message names entries 1 and 3.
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

// One field of a saved level record; a damaged one takes the level's first-start value and is noted.
template <class T>
void ReadOr(const engine::JsonReader::Node& record, std::string_view name, T& out, T firstStart,
            const engine::JsonReader::Path& path, std::vector<std::string>& faults) {
    auto member = record.Member(name);
    if (!member) {
        return;
    }
    try {
        engine::Json::FromNode(*member, out, path.Member(name));
    } catch (const engine::JsonParseError& error) {
        // The first-start value can differ from the constructed one: for any level after the
        // first, a damaged Locked gives true, where the constructed false would open the level.
        out = firstStart;
        faults.emplace_back(error.what());
    }
}

GameData::StateData ReadRecord(const engine::JsonReader::Node& node, std::size_t level,
                               const engine::JsonReader::Path& path, std::vector<std::string>& faults) {
    // Only level 0 starts open; this matches the i != 0 passed by the GameData constructor, and
    // the two must stay in step.
    const GameData::StateData firstStart{0, level != 0};
    GameData::StateData record; // a field the text lacks keeps its constructed value, as in any mapping
    try {
        node.ExpectObject(path);
    } catch (const engine::JsonParseError& error) {
        faults.emplace_back(error.what());
        // A record that is no object has no fields to salvage, so it costs one fault and the level
        // gets both first-start values.
        return firstStart;
    }
    ReadOr(node, "Stars", record.Stars, firstStart.Stars, path, faults);
    ReadOr(node, "Locked", record.Locked, firstStart.Locked, path, faults);
    return record;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults) {
        text += (text.empty() ? "" : "; ") + fault;
    }
    return text;
}

} // namespace

GameData::GameData(std::string_view levelsText, std::string_view rewardsText) {
    auto levels = ReadLevels(levelsText);
    _difficultyDatas = ReadDifficulties(rewardsText);
    LevelDatas.reserve(levels.size());
    // The position gives both number and lock: i = 0 becomes level "1", open, and i = 1 becomes
    // level "2", locked.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelDatas.push_back(std::make_unique<LevelData>(std::to_string(i + 1), i != 0, levels[i]));
    }
}

bool GameData::TryGetDifficultyData(const pairpath::BoardConfig& config,
                                    const DifficultyData*& difficultyData) const {
    auto it = _difficultyDatas.find(config.Height);
    // The pointer refers into the map, which is not changed after construction, so it stays valid
    // as long as this GameData lives.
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
    // Everything is read before anything changes. A text that is not progress at all is refused whole;
    // inside the list, each damaged field costs only its own level's value.
    engine::JsonReader reader(state);
    const engine::JsonReader::Path root;
    const auto top = reader.Root();
    top.ExpectObject(root);
    const auto list = top.Member("States");
    if (!list) {
        return;
    }
    const auto listPath = root.Member("States");
    // The smaller length bounds both loops: with 5 records and 3 levels the last 2 records are
    // ignored, with 2 records and 3 levels the third level is untouched. A States value that is no
    // array throws here, before any level has changed.
    const auto count = std::min(list->ExpectArray(listPath), LevelDatas.size());
    std::vector<std::string> faults;
    std::vector<StateData> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(ReadRecord(list->At(i), i, listPath.Element(i), faults));
    }
    // A second loop, so that an exception while reading can't leave some levels updated and others
    // not.
    for (std::size_t i = 0; i < count; ++i) {
        LevelDatas[i]->IsLocked().SetValue(records[i].Locked);
        LevelDatas[i]->Stars().SetValue(records[i].Stars);
    }
    if (!faults.empty()) {
        // Thrown last on purpose: whoever catches it finds the readable progress already applied,
        // unlike after a JsonParseError from the checks above.
        throw Framework::Utility::SalvagedStateError(
            "the damaged fields start from their first-start values: " + Joined(faults));
    }
}

} // namespace pairpath
