#pragma once
// How far a won level got on its reward scale, read from the level's shared values: the stars collected
// against the most the board could give, plus, while the level timer counted (both timer switches on),
// the seconds left against one second per tile. The result is clamped to 0..1. A scale whose maximum is 0
// counts as fully reached (progress 1): every reward of the level is earned and nothing divides by 0.
// Both the stored stars and the level-end screen read the level's progress here, so they always agree.
#include "framework/values/IObservableValue.h"
#include "framework/values/TimeSpan.h"
#include "levels/DifficultyData.h"
#include "levels/RewardData.h"

namespace pairpath {

class GameData;

struct RewardScale {
    template <class T> using Value = Framework::Utility::IObservableValue<T>;

    Value<int>* SelectedLevelIndex = nullptr;
    Value<int>* Stars = nullptr;
    Value<int>* MaxStars = nullptr;
    Value<Framework::Utility::TimeSpan>* Time = nullptr;
    Value<bool>* EnableTimerValue = nullptr;
    Value<bool>* ForceEnableTimerValue = nullptr;
    Value<int>* CurrentBoardWidth = nullptr;
    Value<int>* CurrentBoardHeight = nullptr;

    float Progress() const;
    // The share of the scale at which the reward is given.
    static float Percent(const RewardData& reward) {
        return static_cast<float>(reward.TargetPercent) / 100.0f;
    }
    // The reward list of the selected level's board; null when the level or its difficulty entry is
    // missing or the entry has no rewards.
    const DifficultyData* FindRewards(const GameData& gameData) const;
    // The selected level's catalogue position, -1 when unset.
    int Level() const;
};

} // namespace pairpath
