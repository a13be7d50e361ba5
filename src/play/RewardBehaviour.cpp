/*
 * On the player's CompletedGame event, works out the stars earned from the reward scale's progress
 * and stores them with the level if they beat the earlier result. The currency state is saved on
 * the same occasion.
 */
#include "play/RewardBehaviour.h"

#include "board/NotImplementedException.h"
#include "engine/log/Debug.h"
#include "framework/currency/Currency.h"
#include "framework/currency/ICurrencySystem.h"
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"
#include "play/GamePlayer.h"

namespace pairpath {

using Framework::Utility::ServiceContainer;

void RewardBehaviour::Configure(const Setup& setup) {
    _gamePlayer = setup.Player;
    _scale = setup.Scale;
}

void RewardBehaviour::Start() {
    if (auto* player = _gamePlayer.Get()) {
        player->CompletedGame.Add(this, &RewardBehaviour::GameCompleted);
        _listening = true;
    }
}

void RewardBehaviour::OnDestroy() {
    // Removes the listener only if Start added it, as the object can be destroyed before it
    // started.
    if (auto* player = _gamePlayer.Get(); player && _listening) {
        player->CompletedGame.Remove(this, &RewardBehaviour::GameCompleted);
    }
}

int RewardBehaviour::EarnedStars(const DifficultyData& difficulty, float progress) {
    int stars = 0;
    for (const RewardData& reward : difficulty.Rewards) {
        // Reaching a threshold exactly counts, and rewards add up: with one star each at 0.3, 0.6
        // and 0.9, a progress of 0.7 gives 2.
        if (progress < RewardScale::Percent(reward)) {
            continue;
        }
        switch (reward.Type) {
        case RewardType::Star:
            stars += reward.Amount;
            break;
        case RewardType::Hint:
        case RewardType::Shuffle:
        case RewardType::Diffuse:
            break;
        // A new reward type must be given a case above, or reaching such a reward throws.
        default:
            throw NotImplementedException();
        }
    }
    return stars;
}

void RewardBehaviour::GameCompleted() {
    auto& container = ServiceContainer::Instance();
    auto* gameData = container.GetService<GameData>();
    if (!gameData) {
        engine::Debug::LogError("No level catalogue to store the stars in");
        return;
    }
    const DifficultyData* difficulty = _scale.FindRewards(*gameData);
    const int earned = difficulty ? EarnedStars(*difficulty, _scale.Progress()) : 0;

    auto* saves = container.GetService<Framework::Utility::ISaveSystem>();
    auto* currency =
        container.GetService<Framework::Utility::ICurrencySystem<Framework::Utility::Currency>>();
    // Saved before the difficulty check, so the currency is kept even for a level without rewards.
    // The cast yields null when there is no currency system.
    if (auto* state = dynamic_cast<Framework::Utility::ISaveState*>(currency); saves && state) {
        saves->SaveState(*state);
    }
    if (!difficulty) {
        return;
    }
    auto& stars = gameData->LevelDatas[static_cast<std::size_t>(_scale.Level())]->Stars();
    // Stars only go up: with 3 stored, a later win worth 2 changes and saves nothing.
    if (stars.Value() < earned) {
        stars.SetValue(earned);
        if (saves) {
            saves->SaveState(*gameData);
        }
    }
}

} // namespace pairpath
