#pragma once
// The ways between the game scene's screens, as an editor would wire them: the start screen (play the
// furthest open level, the level pages, the picture sets, the settings, quit), the level pages (a chosen
// level plays; back returns to the start screen) and the level itself, whose pause popup and level-end
// screen go home to the start screen.
//
// The screens are full-screen popups of the registry ("Start", "Levels"), so the back button always
// reaches the topmost of the screens and the popups over them: a popup closes first, the level pages go
// back to the start screen, and the start screen asks before quitting ("QuitConfirm"). Going home aborts
// a level still running and clears its board, so no bomb or timer of it goes on under the start screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "play/GamePlayer.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace sdk {
class Popup;
}

namespace pairpath {

class ImageSetDatabase;

class GameNavigation : public engine::Component {
public:
    struct Setup {
        engine::GameObject* Page = nullptr; // the screens go in here, below the game's own popups
        std::string FirstGamePopup;         // the page's child that the screens are placed before
        std::string SettingsPopup;          // the registry name of the settings popup
        engine::Ref<GamePlayer> Player;
        Framework::Utility::IObservableValue<int>* SelectedLevel = nullptr;
        ImageSetDatabase* PictureSets = nullptr;
    };

    // Builds the screens and the popups they open on the page and puts the component on `host`, before
    // the scene wakes.
    static GameNavigation* Add(engine::GameObject* host, const Setup& setup);

    void ShowStart();
    void ShowLevels();
    void PlayFurthest();
    void PlayLevel(int position);
    void AskToQuit();
    void Quit();

private:
    void LeaveLevel();
    void HideScreens();
    void FillLevelPages();

    engine::Ref<GamePlayer> _player;
    Framework::Utility::IObservableValue<int>* _selected = nullptr;
    engine::Ref<sdk::Popup> _start;
    engine::Ref<sdk::Popup> _levels;
    engine::Ref<engine::GameObject> _levelPages;
    engine::Ref<engine::GameObject> _levelSelection;
    engine::Ref<engine::Text> _playLevel;
};

} // namespace pairpath
