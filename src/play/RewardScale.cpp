/*
 * Measures the won level against its reward scale and finds the reward list that belongs to it.
 * Everything is read at the moment of the call and nothing is kept, so two calls agree only while
 * the shared values stay the same. An unset pointer reads as zero or false.
 */
#include "play/RewardScale.h"

#include "engine/log/Debug.h"
#include "levels/GameData.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace pairpath {

namespace {
template <class T> T Read(const Framework::Utility::IObservableValue<T>* value) {
    return value ? value->Value() : T{};
}
} // namespace

float RewardScale::Progress() const {
    long long value = Read(Stars);
    long long max = Read(MaxStars);
    // With 30 of 40 stars, 20 seconds left and a 4 × 5 board, this gives (30 + 20) / (40 + 20),
    // about 0.83; with either switch off it stays 30 / 40 = 0.75.
    if (Read(EnableTimerValue) && Read(ForceEnableTimerValue)) {
        value += std::chrono::duration_cast<std::chrono::seconds>(Read(Time)).count();
        max += static_cast<long long>(Read(CurrentBoardWidth)) * Read(CurrentBoardHeight);
    }
    if (max <= 0) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f);
}

int RewardScale::Level() const {
    return SelectedLevelIndex ? SelectedLevelIndex->Value() : -1;
}

const DifficultyData* RewardScale::FindRewards(const GameData& gameData) const {
    const int level = Level();
    // Rejects the unset level -1 before it can be used as an index.
    if (level < 0 || level >= static_cast<int>(gameData.LevelDatas.size())) {
        engine::Debug::LogError(fmt::format("No level {0} in the catalogue to reward", level));
        return nullptr;
    }
    const DifficultyData* difficulty = nullptr;
    if (!gameData.TryGetDifficultyData(gameData.LevelDatas[static_cast<std::size_t>(level)]->BoardConfig,
                                       difficulty) ||
        difficulty->Rewards.empty()) {
        return nullptr;
    }
    return difficulty;
}

} // namespace pairpath
