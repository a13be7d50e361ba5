#pragma once
// Stores what a won level earned: when the game player reports a win, it reads the level's progress on its
// reward scale (RewardScale), adds up the Star rewards the progress reached, saves the counters, and
// raises the level's best stars when this win beat them. Aid rewards (hints, shuffles, defusers) add no
// stars. Invariant: a level's stored stars only ever rise; a replay with fewer stars writes nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levels/DifficultyData.h"
#include "play/RewardScale.h"

namespace pairpath {

class GamePlayer;

class RewardBehaviour : public engine::Component {
public:
    struct Setup {
        engine::Ref<GamePlayer> Player;
        RewardScale Scale;
    };
    void Configure(const Setup& setup);

    // Listener of the game player's CompletedGame. Throws NotImplementedException, before anything is
    // saved, for a reward type the game does not know.
    void GameCompleted();
    // The stars the rewards give at this progress: every Star entry whose share is reached.
    static int EarnedStars(const DifficultyData& difficulty, float progress);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GamePlayer> _gamePlayer;
    RewardScale _scale;
    bool _listening = false;
};

} // namespace pairpath
