/*
 * Builds the start screen, the level pages and the popups they open, then moves the player between
 * them and a level. The buttons' callbacks lead to this component's methods or straight to the
 * PopupRegistry. A chosen level travels through the shared selected value, which PlayLevel writes
 * before it starts the GamePlayer. Going home and starting a level both stop the play in progress
 * first.
 */
#include "app/GameNavigation.h"

#include "app/LevelPrefabs.h"
#include "app/ScreenBuilder.h"
#include "app/StartPrefabs.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedTextNames.h"
#include "play/GameEntryPoint.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "services/GameInterface.h"

#include <fmt/format.h>
#include <functional>

namespace pairpath {

namespace {

using engine::GameObject;

// Can be null when no services object runs; the callers test for it, so the screens change all the
// same.
RizuvEzarez::GameInterface* Facade() {
    return RizuvEzarez::GameInterface::Instance();
}

// Positions count from 0 and captions from 1, so position 6 puts 7 into the text's place. The
// pattern is known only at run time, hence fmt::runtime; a malformed pattern throws.
std::string LevelCaption(int position) {
    return fmt::format(fmt::runtime(LocalizedText(Framework::Utility::LocalizedTextNames::Level)),
                       position + 1);
}

} // namespace

GameNavigation* GameNavigation::Add(GameObject* host, const Setup& setup) {
    auto* navigation = host->AddComponent<GameNavigation>();
    navigation->_player = setup.Player;
    navigation->_selected = setup.SelectedLevel;
    GameObject* page = setup.Page;
    engine::Ref<GameNavigation> self = navigation;
    // Copied because the click callback outlives the setup reference.
    const std::string settings = setup.SettingsPopup;

    StartScreenWiring wiring;
    wiring.Play = [self] { self->PlayFurthest(); };
    wiring.Levels = [self] { self->ShowLevels(); };
    wiring.Pictures = [] { sdk::PopupRegistry::Show(StartPrefabs::PicturesPopupName); };
    wiring.Settings = [settings] { sdk::PopupRegistry::Show(settings); };
    wiring.Quit = [self] { self->AskToQuit(); };
    const auto start = StartPrefabs::StartScreen(page, wiring);
    const auto levels = StartPrefabs::LevelsScreen(page);
    GameObject* pictures = StartPrefabs::PicturesPopup(page, setup.PictureSets)->gameObject();
    GameObject* quit = StartPrefabs::QuitPopup(page, [self] { self->Quit(); })->gameObject();
    navigation->_start = start.Popup;
    navigation->_playLevel = start.PlayLevel;
    navigation->_levels = levels.Popup;
    navigation->_levelPages = levels.Pages;
    start.Popup->BackButton.Add(navigation, [self] { self->AskToQuit(); });

    // Over the level and under the game's popups, so the settings popup opens over the start screen.
    if (GameObject* first = page->Find(setup.FirstGamePopup)) {
        // The four take consecutive places from the game popup's index. With that popup at 8, the
        // start screen goes to 8, the level pages to 9, the pictures to 10 and the quit question
        // to 11, and the game popup moves up to 12.
        const int at = first->GetSiblingIndex();
        int offset = 0;
        for (GameObject* screen : {start.Popup->gameObject(), levels.Popup->gameObject(), pictures, quit}) {
            screen->SetSiblingIndex(at + offset++);
        }
    } else {
        engine::Debug::LogWarning("GameNavigation: no popup " + setup.FirstGamePopup +
                                  " on the page; the screens go on top");
    }
    return navigation;
}

// The start screen is itself a popup of the registry, so it is shown only after the loop; shown
// earlier, it would be closed with the rest. The loop ends because Hide(true) takes the popup off
// the top before Top is asked again.
void GameNavigation::ShowStart() {
    LeaveLevel();
    // Home closes whatever was open over the level (the pause popup with it).
    while (sdk::Popup* top = sdk::PopupRegistry::Top()) {
        top->Hide(true);
    }
    if (auto* label = _playLevel.Get()) {
        label->text = LevelCaption(GameEntryPoint::LastOpenLevel());
    }
    if (auto* start = _start.Get()) {
        start->Show();
    }
    if (auto* facade = Facade()) {
        facade->HomeScreenEnter();
    }
}

// The start screen is not hidden here, so it is still there when the level pages close.
void GameNavigation::ShowLevels() {
    FillLevelPages(); // before showing, so a keyboard player's focus lands on a level
    if (auto* levels = _levels.Get()) {
        levels->Show();
    }
    if (auto* facade = Facade()) {
        facade->LevelSelectEnter();
    }
}

void GameNavigation::PlayFurthest() {
    if (auto* facade = Facade()) {
        facade->PlayButtonPressed();
    }
    PlayLevel(GameEntryPoint::LastOpenLevel());
}

// Takes a position counted from 0. Without a player or a selected value it returns before hiding
// the screens, so the player is not left without one. The running level stops before the value
// changes, and the value is set before Play.
void GameNavigation::PlayLevel(int position) {
    auto* player = _player.Get();
    if (player == nullptr || _selected == nullptr) {
        return;
    }
    HideScreens();
    player->StopPlaying();
    _selected->SetValue(position);
    player->Play();
}

void GameNavigation::AskToQuit() {
    sdk::PopupRegistry::Show(StartPrefabs::QuitPopupName);
}

void GameNavigation::Quit() {
    engine::Debug::Log("Quitting from the start screen");
    engine::Application::NotifyQuit();
    engine::Engine::Current().Quit();
}

// The level stops where it stands: aborted when it was still being played, its board cleared.
void GameNavigation::LeaveLevel() {
    auto* player = _player.Get();
    if (player == nullptr) {
        return;
    }
    player->StopPlaying();
    if (auto* board = player->Board()) {
        board->CleanBoard();
    }
}

void GameNavigation::HideScreens() {
    // The level pages lie over the start screen, so they close first.
    for (const auto& screen : {_levels, _start}) {
        if (auto* popup = screen.Get()) {
            popup->Hide();
        }
    }
}

// Made anew each time, so the pages open on the progress of the moment.
void GameNavigation::FillLevelPages() {
    // Destroyed at once, so the old pages are gone before the new ones enter the same parent.
    if (auto* old = _levelSelection.Get()) {
        engine::DestroyImmediate(old);
    }
    auto* pages = _levelPages.Get();
    if (pages == nullptr) {
        return;
    }
    LevelScreenWiring wiring;
    wiring.SelectedLevel = _selected;
    engine::Ref<GameNavigation> self = this;
    auto* selected = _selected;
    // The position is read when the callback runs, not when the pages are made, so the shared
    // value has to hold the choice before LevelSelected fires.
    wiring.LevelSelected = [self, selected] {
        if (self && selected) {
            self->PlayLevel(selected->Value());
        }
    };
    _levelSelection = engine::Instantiate(LevelPrefabs::LevelSelection(wiring), pages);
}

} // namespace pairpath
