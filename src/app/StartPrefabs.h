#pragma once
// The screens around the levels, as an editor would author them on the 1080 × 1920 page, each a popup of
// the registry so the back button always reaches the topmost screen or popup:
// - the start screen: the game's name and star over drifting glitter, the play button (with the level it
//   plays), and the level pages, picture sets, settings and quit buttons;
// - the level pages screen: a back arrow over the level selection, which the caller puts into its Pages
//   holder each time the screen opens (so it always shows the progress of the moment);
// - the picture-set popup: one row per set with its switch and a strip of previews in the set's colour;
// - the quit question: quit or stay.
// Both screens paint a backdrop far beyond the page, so a landscape window shows no game behind them.
#include "engine/core/Prefab.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace sdk {
class Popup;
}

namespace pairpath {

class ImageSetDatabase;

struct StartScreenWiring {
    std::function<void()> Play;
    std::function<void()> Levels;
    std::function<void()> Pictures;
    std::function<void()> Settings;
    std::function<void()> Quit;
};

struct StartPrefabs {
    static constexpr const char* StartScreenName = "Start";
    static constexpr const char* LevelsScreenName = "Levels";
    static constexpr const char* PicturesPopupName = "Pictures";
    static constexpr const char* QuitPopupName = "QuitConfirm";

    struct StartParts {
        sdk::Popup* Popup = nullptr;
        engine::Text* PlayLevel = nullptr; // "Level N" under the play button's caption
    };
    static StartParts StartScreen(engine::GameObject* parent, const StartScreenWiring& wiring);

    struct LevelsParts {
        sdk::Popup* Popup = nullptr;
        engine::GameObject* Pages = nullptr; // receives the level selection
        engine::Button* Back = nullptr;
    };
    static LevelsParts LevelsScreen(engine::GameObject* parent);

    static sdk::Popup* PicturesPopup(engine::GameObject* parent, ImageSetDatabase* sets);
    static sdk::Popup* QuitPopup(engine::GameObject* parent, std::function<void()> quit);

    // One row of the picture-set popup: the switch and the preview strip (an ImageSetElement).
    static engine::Prefab PictureSetRow();
};

} // namespace pairpath
