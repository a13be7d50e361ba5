#pragma once
// A popup of the game's screens: a component on an object that stays active, whose Content child (a
// dimmed overlay and the popup's container with its controls) is shown and hidden. Popups are found by
// Name in the PopupRegistry, which they join when they wake and leave when they are destroyed.
//
// Showing animated fades the content in and lets the container grow into place; hiding animated fades it
// out and then deactivates it, so components on the content (a pause while a popup is open) see OnEnable
// and OnDisable exactly once per showing. The four closing options decide what besides Hide() closes it:
// the back button (only the topmost popup hears it), a click anywhere on the popup, on its overlay, or on
// its container (a control inside the container takes its own clicks).
// Invariant: IsShown() is true from Show() until Hide(); the content is active exactly while shown or
// while a hide fades out.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace sdk {

class Popup : public engine::Component {
public:
    enum class Area { Overlay, Container };

    struct Setup {
        std::string Name;
        engine::Ref<engine::GameObject> Content;      // shown and hidden
        engine::Ref<engine::CanvasGroup> Fade;        // on the content: the fade in and out
        engine::Ref<engine::RectTransform> Container; // grows into place when shown animated
    };

    static constexpr float ShowSeconds = 0.25f;
    static constexpr float HideSeconds = 0.15f;

    std::string Name;
    bool HideOnBackButton = false;
    bool HideOnClickAnywhere = false;
    bool HideOnClickOverlay = false;
    bool HideOnClickContainer = false;

    engine::Event<> Shown;
    engine::Event<> Hidden;
    // The back button reached this popup as the topmost one and did not close it: a full-screen popup (a
    // screen of the game) gives the press its own meaning here.
    engine::Event<> BackButton;

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void Show(bool instantly = false);
    void Hide(bool instantly = false);
    bool IsShown() const { return _shown; }
    // This showing began with Show(instantly): the show effects on the content (a card's growth) end at
    // once instead of playing.
    bool ShownInstantly() const { return _shown && _shownInstantly; }
    engine::GameObject* Content() const { return _content.Get(); }

    // A click reached one of the popup's areas.
    void Clicked(Area area);

    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();
    void TakeFocus();
    void GiveFocusBack();

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::CanvasGroup> _fade;
    engine::Ref<engine::RectTransform> _container;
    bool _shown = false;
    bool _shownInstantly = false;
    engine::Ref<engine::GameObject> _focusBefore; // what had the keyboard focus when the popup opened
};

} // namespace sdk
