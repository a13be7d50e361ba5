#pragma once
// The game scene's own wiring, as an editor would bind it: the entry point's ways in start the level or
// show the start screen (the very first start is the tutorial's when the scene has it), a level asked for
// on the command line takes the place of the entry point's choice, the time-up and bomb popups open when the
// level ends that way, a won level moves on to the next one after a moment, the shuffle event shuffles the
// board, and the back button opens the pause popup while a level is played.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/GameEntryPoint.h"
#include "play/GamePlayer.h"

#include <functional>
#include <optional>

namespace engine {
class Text;
}

namespace pairpath {

class GameSceneDirector : public engine::Component {
public:
    static constexpr const char* PausePopup = "Pause";
    static constexpr const char* SettingsPopup = "Settings";
    static constexpr const char* TimeUpPopup = "TimeUp";
    static constexpr const char* BombPopup = "Bomb";
    static constexpr float NextLevelDelay = 2.0f;

    struct Setup {
        engine::Ref<GamePlayer> Player;
        engine::Ref<GameEntryPoint> Entry;
        engine::Ref<engine::Text> Message; // says the level is won
        std::optional<int> RequestedLevel; // catalogue position chosen before the scene opened
        // The scene carries the tutorial and the level-end screen: the very first start is the tutorial's
        // (unless a level was asked for), and a win waits on the level-end screen instead of moving on by
        // itself.
        bool WithScreens = false;
        // Shows the start screen when the entry point asks for it; without it that start plays too.
        std::function<void()> ShowStart;
    };

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void StartLevel();
    void Won();
    void BackPressed();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<GamePlayer> _player;
    engine::Ref<GameEntryPoint> _entry;
    engine::Ref<engine::Text> _message;
    std::optional<int> _requestedLevel;
    bool _withScreens = false;
    std::function<void()> _showStart;
    engine::ListenerId _backListener;
    engine::ListenerId _shuffleListener;
};

} // namespace pairpath
