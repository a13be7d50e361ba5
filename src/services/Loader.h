#pragma once
// The first scene's flow: the logo animation ends in EndOfLogo(); a player who has not accepted the
// privacy policy yet ("rizuvezarez_privacyaccepted" is not 1) then sees the consent popup, whose play
// button shows only while the checkbox is ticked; accepting stores the acceptance at once, and the game
// scene starts loading while the facade applies the remote control parameters (the loader is still on
// screen then). With the popup switched off nothing is stored and the game loads right after the logo.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace RizuvEzarez {

class Loader : public engine::Component {
public:
    static constexpr const char* PrivacyAcceptedKey = "rizuvezarez_privacyaccepted";
    static constexpr const char* PrivacySwitch = "privacy";

    std::string sceneToLoad;
    bool usePrivacyPopup = true;
    engine::Color backgroundColor = engine::Color::White();
    engine::Ref<engine::GameObject> refPopups;     // carries the animator with the "privacy" switch
    engine::Ref<engine::GameObject> refPlayButton; // shown only while the checkbox is ticked
    engine::Ref<engine::GameObject> refLoading; // a loading sign, put away while the game waits for consent
    engine::Ref<engine::GameObject> refToggle;  // carries the consent checkbox
    engine::Ref<engine::GameObject> refBackground; // carries the background image

    void Start() override;
    void EndOfLogo();
    void OnTogglePrivacy();
    void OnLinkClicked();
    void OnPlayClicked();

private:
    void SetPrivacyPopup(bool shown);
    void LoadFirstScene();
};

} // namespace RizuvEzarez
