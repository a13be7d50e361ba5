#pragma once
// The settings popup: three toggle buttons (sounds, music, level timer), each showing its strike-through
// line (the button's last child) while its feature is off. Sounds and music are kept by the SoundSystem,
// the timer switch by the currency system, which is saved at once when it changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace pairpath {

class SoundSystem;

class SettingsPopupBehaviour : public engine::Component {
public:
    engine::Ref<engine::Button> btnSounds;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnTimer;
    Framework::Utility::IObservableValue<bool>* scriptableTime = nullptr;

    void SwapSounds();
    void SwapMusic();
    void SwapTimer();
    void SetTimer();
    void LoadTimer();
    void SaveTimer();
    static engine::GameObject* GetStrikeThrough(engine::Button& button);

    void Start() override;

private:
    void ShowSoundLines();

    SoundSystem* _soundSystem = nullptr;
};

} // namespace pairpath
