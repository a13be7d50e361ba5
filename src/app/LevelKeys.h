#pragma once
// The keys of a level in play: H, S and D press the hint, shuffle and defuser buttons and P the pause
// button, exactly as a tap would (a hidden or greyed button ignores its key, a used aid costs what a tap
// costs and says what a tap says). They act only while the level is played and no popup is open, so a
// letter typed on a popup or on the level-end screen does nothing behind it.
// The board's cursor gets the arrows and Enter only while the level is played as well: on the level-end
// screen the same keys move the focus over its buttons.
#include "board/BoardKeyboardCursor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvents.h"
#include "play/GamePlayer.h"

namespace engine {
class Button;
}

namespace pairpath {

class LevelKeys : public engine::Component {
public:
    static constexpr engine::KeyCode HintKey = static_cast<engine::KeyCode>('h');
    static constexpr engine::KeyCode ShuffleKey = static_cast<engine::KeyCode>('s');
    static constexpr engine::KeyCode DefuseKey = static_cast<engine::KeyCode>('d');
    static constexpr engine::KeyCode PauseKey = static_cast<engine::KeyCode>('p');

    struct Setup {
        engine::Ref<GamePlayer> Player;
        engine::Ref<BoardKeyboardCursor> Cursor;
        engine::Ref<engine::Button> Hint;
        engine::Ref<engine::Button> Shuffle;
        engine::Ref<engine::Button> Defuser;
        engine::Ref<engine::Button> Pause;
    };

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void Update() override;

    // Presses the button as Enter on its focus would; false when it is hidden or not interactable.
    static bool Press(engine::Button* button);

private:
    bool LevelHasTheKeys() const;

    Setup _setup;
};

} // namespace pairpath
