#pragma once
// The screens that finish and explain levels, each added to the game scene by one function while the
// scene is wired (before it wakes):
// - AddLevelEnd: the stars stored after every win, then the level-end screen over the board (next level,
//   replay, home), and the rate popup it opens at levels 2 and 7;
// - AddTutorial (TutorialPrefabs): the scripted board of the very first start;
// - AddBombExplanation: the popup that explains bombs the first time a level has them;
// - AddMessages: the message layer on top of everything, and the word that a win opened a new level.
// The level-end screen and the popups are placed below the message layer, so a message is never hidden.
#include "engine/core/Ref.h"
#include "play/RewardScale.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace pairpath {

class GamePlayer;

struct GameScreensWiring {
    engine::GameObject* Canvas = nullptr; // the scene's root canvas
    engine::Ref<GamePlayer> Player;
    RewardScale Scale;
    std::function<void()> Home; // the level-end screen's home button
};

struct GameSceneScreens {
    static constexpr const char* BombPopupName = "TimedCard";
    static constexpr const char* LevelEndScreenName = "LevelEnd";

    static void AddLevelEnd(engine::GameObject* host, const GameScreensWiring& wiring);
    static void AddBombExplanation(engine::GameObject* host, const GameScreensWiring& wiring);
    static void AddMessages(engine::GameObject* host, const GameScreensWiring& wiring);
};

} // namespace pairpath
