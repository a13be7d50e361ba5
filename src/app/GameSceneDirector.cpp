/*
 * Turns events from the entry point, the player and the popup and event registries into calls on
 * the player or popups to show. Configure has to run before Awake, which reads the stored refs and
 * flags once to decide what to subscribe to. The pending requested level is the state that links
 * the handlers: it steers StartGame past the start screen until StartLevel consumes it.
 */
#include "app/GameSceneDirector.h"

#include "engine/ui/Text.h"
#include "framework/assets/DataAssets.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/SharedValueNames.h"
#include "sdk/ui/GameEvents.h"
#include "sdk/ui/PopupRegistry.h"

namespace pairpath {

void GameSceneDirector::Configure(const Setup& setup) {
    _player = setup.Player;
    _entry = setup.Entry;
    _message = setup.Message;
    _requestedLevel = setup.RequestedLevel;
    _withScreens = setup.WithScreens;
    _showStart = setup.ShowStart;
}

void GameSceneDirector::Awake() {
    if (auto* entry = _entry.Get()) {
        // With screens and no requested level, the very first startup gets no handler here, so
        // StartLevel does not run for it.
        if (!_withScreens || _requestedLevel) {
            entry->VeryFirstStartup.Add(this, &GameSceneDirector::StartLevel);
        }
        entry->StartGamePlaying.Add(this, &GameSceneDirector::StartLevel);
        entry->StartGame.Add(this, [this] {
            if (_showStart && !_requestedLevel) {
                _showStart();
            } else {
                StartLevel();
            }
        });
    }
    if (auto* player = _player.Get()) {
        player->TimeUp.Add(this, [] { sdk::PopupRegistry::Show(TimeUpPopup); });
        player->BombExploded.Add(this, [] { sdk::PopupRegistry::Show(BombPopup); });
        player->CompletedGame.Add(this, &GameSceneDirector::Won);
    }
    // Both listeners capture this and sit in registries reached through static calls, so their ids
    // are kept for OnDestroy to remove them.
    _backListener = sdk::PopupRegistry::BackUnclaimed().Add(this, [this] { BackPressed(); });
    _shuffleListener = sdk::GameEvents::On("Shuffle").Add(this, [this](engine::GameObject*) {
        if (auto* player = _player.Get()) {
            player->Shuffle();
        }
    });
}

void GameSceneDirector::OnDestroy() {
    sdk::PopupRegistry::BackUnclaimed().Remove(_backListener);
    sdk::GameEvents::On("Shuffle").Remove(_shuffleListener);
}

void GameSceneDirector::StartLevel() {
    auto* player = _player.Get();
    if (player == nullptr) {
        return;
    }
    // A request counts once: with 7 pending, 7 is stored before Play runs, then cleared, so a
    // later StartGame can show the start screen again. It is cleared even when the shared value is
    // not found.
    if (_requestedLevel) {
        if (auto* selected = Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
                Framework::Utility::SharedValueNames::SelectedLevelIndex)) {
            selected->SetValue(*_requestedLevel);
        }
        _requestedLevel.reset();
    }
    player->Play();
}

void GameSceneDirector::Won() {
    if (_withScreens) {
        return; // the level-end screen's buttons go on from here
    }
    if (auto* message = _message.Get()) {
        message->text = "Level complete!";
    }
    // The refs are looked up again inside the callback, since either object may be gone once the
    // delay has passed.
    Invoke("NextLevel", NextLevelDelay, [this] {
        if (auto* message = _message.Get()) {
            message->text.clear();
        }
        if (auto* player = _player.Get()) {
            player->NextLevel();
        }
    });
}

void GameSceneDirector::BackPressed() {
    auto* player = _player.Get();
    if (player != nullptr && player->IsPlaying()) {
        sdk::PopupRegistry::Show(PausePopup);
    }
}

} // namespace pairpath
