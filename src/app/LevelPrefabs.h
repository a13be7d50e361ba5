#pragma once
// The level selection screen as the editor would author it: the level button (number, three stars, a
// lock over locked levels), the page (a 4 × 5 grid of buttons) and the whole screen (title, the paged
// view of pages, the page indicator between previous and next arrows). Built on the 1080 × 1920
// reference canvas with rounded panels, the Comfortaa font and the engine's star sprite.
//
// A locked button hides its face (which carries the button) behind the lock panel, so a locked level
// can't be pressed; the lock panel sits beside the face, not inside it, so its taps reach no button.
#include "engine/core/Prefab.h"
#include "framework/values/IObservableValue.h"

#include <functional>

namespace pairpath {

struct LevelScreenWiring {
    // The shared selected-level value the game player reads.
    Framework::Utility::IObservableValue<int>* SelectedLevel = nullptr;
    // Called after a level button wrote its level into SelectedLevel (the scene starts the game).
    std::function<void()> LevelSelected;
};

struct LevelPrefabs {
    static constexpr float ButtonWidth = 210;
    static constexpr float ButtonHeight = 240;
    static constexpr int Columns = 4;

    static engine::Prefab LevelButton(const LevelScreenWiring& wiring);
    static engine::Prefab LevelPage(const LevelScreenWiring& wiring);
    static engine::Prefab LevelSelection(const LevelScreenWiring& wiring);
};

} // namespace pairpath
