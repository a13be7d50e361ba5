#pragma once
// How the game scene looks while the tutorial runs, from the moment its board is dealt ("PlayTutorial")
// to the first real level's start: the rules panel is up from the first step, so a new player reads what
// to do before the first tap; the top bar says "Tutorial" instead of a level number and a star count (the
// tutorial is no level: the selected level is -1 then, and its stars count for nothing); and what would break
// the scripted board is hidden (the aid buttons, whose shuffle would deal the tutorial's tiles anew, and the
// pause popup's restart and home). Two messages say what the board can't: why the pair of a step can't be
// joined, and, when the end button shows, that the first level is one tap away. The level screen's layout
// shows them under the tutorial's tiles, not over the top of the board where a level's messages go: there
// the drawings of step 4 lie.
#include "board/BoardBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ListenerStore.h"
#include "engine/core/Ref.h"
#include "play/GamePlayer.h"

#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace pairpath {

class TutorialDressing : public engine::Component {
public:
    static constexpr const char* TutorialStartedEvent = "PlayTutorial";

    struct Setup {
        engine::Ref<GamePlayer> Player;
        engine::Ref<BoardBehaviour> Board;
        engine::Ref<engine::CanvasGroup> RulesPanel;
        engine::Ref<engine::GameObject> EndButtonPanel;
        std::vector<engine::Ref<engine::GameObject>> ShownDuring;  // only while the tutorial runs
        std::vector<engine::Ref<engine::GameObject>> HiddenDuring; // everywhere but in the tutorial
    };

    // Before the object first wakes.
    void Configure(Setup setup);

    bool TutorialShown() const { return _inTutorial; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Dress(bool tutorial);
    void WrongPair();

    Setup _setup;
    engine::ListenerId _tutorialListener{};
    bool _inTutorial = false;
    bool _toldEnd = false;
};

} // namespace pairpath
