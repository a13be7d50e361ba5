/*
 * Once a frame, decides whether the level has the keyboard, enables or disables the board cursor
 * to match, and turns a key press into a submit on the matching button. Buttons and player are
 * held as references that may be empty, which counts as not playing or as nothing to press.
 */
#include "app/LevelKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Button.h"
#include "sdk/ui/PopupRegistry.h"

namespace pairpath {

using engine::Input;

void LevelKeys::Configure(const Setup& setup) {
    _setup = setup;
}

bool LevelKeys::LevelHasTheKeys() const {
    const GamePlayer* player = _setup.Player.Get();
    return player && player->IsPlaying() && !sdk::PopupRegistry::AnyShown();
}

bool LevelKeys::Press(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) {
        return false;
    }
    engine::BaseEventData data;
    button->OnSubmit(data); // flashes the press, as a key on the focused button does
    return true;
}

void LevelKeys::Update() {
    const bool playing = LevelHasTheKeys();
    // Comes before the early return, since the cursor must also be switched off when play stops.
    if (auto* cursor = _setup.Cursor.Get(); cursor && cursor->enabled() != playing) {
        cursor->SetEnabled(playing);
    }
    if (!playing) {
        return;
    }
    if (Input::GetKeyDown(HintKey)) {
        Press(_setup.Hint.Get());
    } else if (Input::GetKeyDown(ShuffleKey)) {
        Press(_setup.Shuffle.Get());
    } else if (Input::GetKeyDown(DefuseKey)) {
        Press(_setup.Defuser.Get());
    } else if (Input::GetKeyDown(PauseKey)) {
        Press(_setup.Pause.Get());
    }
}

} // namespace pairpath
