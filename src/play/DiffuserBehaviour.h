#pragma once
// The defuser button: shown from the seventh level on, usable as many times in a level as the level has
// bombs, and granting one free defuser when level 7, 27, 47, ... opens a new level.
// Invariant: _bombCount is reset from the level's bomb count on every play and replay; the button is
// interactable exactly while it is above 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "levels/BoardConfig.h"
#include "play/CurrencyGrant.h"
#include "play/GamePlayer.h"

namespace engine {
class Button;
}

namespace pairpath {

class DiffuserBehaviour : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::Button> Button;
        engine::Ref<CurrencyGrant> Executor;
        Framework::Utility::IObservableValue<int>* CurrentLevel = nullptr;
        Framework::Utility::IObservableValue<bool>* Unlocking = nullptr;
        engine::Ref<GamePlayer> Player; // looked for in the scene when not given
    };

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void OnPlay(const BoardConfig& config);
    void OnReplay();
    void Unlocking(Framework::Utility::IObservableValue<bool>& v);
    void UseDiffuser();
    int BombCount() const { return _bombCount; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<CurrencyGrant> _executor;
    Framework::Utility::IObservableValue<int>* _currentLevel = nullptr;
    Framework::Utility::IObservableValue<bool>* _unlocking = nullptr;
    engine::Ref<GamePlayer> _gamePlayer;
    BoardConfig _config;
    int _bombCount = 0;
};

} // namespace pairpath
