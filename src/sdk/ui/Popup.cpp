/*
 * Shows and hides a popup's content and keeps the registry's open list and the keyboard focus in
 * step with it. Show() and Hide() kill running tweens first, so an earlier animation cannot work
 * against the new state. _shown turns false at the start of a hide, while the content stays active
 * until the fade ends. _focusBefore carries the focused object from TakeFocus() at opening to
 * GiveFocusBack() at closing.
 */
#include "sdk/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TweenShortcuts.h"
#include "sdk/ui/PopupRegistry.h"

#include <vector>

namespace sdk {

using engine::TweenShortcuts;

void Popup::Configure(const Setup& setup) {
    Name = setup.Name;
    _content = setup.Content;
    _fade = setup.Fade;
    _container = setup.Container;
}

void Popup::Awake() {
    PopupRegistry::Register(*this);
}

void Popup::OnDestroy() {
    PopupRegistry::Unregister(*this);
}

void Popup::KillTweens() {
    if (auto* fade = _fade.Get()) {
        engine::Tweens::Kill(TweenShortcuts::TargetOf(*fade));
    }
    if (auto* container = _container.Get()) {
        TweenShortcuts::Kill(*container);
    }
}

void Popup::Show(bool instantly) {
    // A hide still fading would go on pulling alpha to 0 and then deactivate the content of the
    // new showing.
    KillTweens();
    const bool wasShown = _shown;
    _shown = true;
    if (!wasShown) {
        _shownInstantly = instantly;
    }
    PopupRegistry::Opened(*this);
    auto* fade = _fade.Get();
    auto* container = _container.Get();
    // A popup already shown jumps to its end state: a second Show() 0.1 s into the 0.25 s growth
    // sets alpha and scale to 1 instead of starting again from 0 and 0.85.
    if (instantly || wasShown) {
        if (fade != nullptr) {
            fade->alpha = 1;
        }
        if (container != nullptr) {
            container->localScale = engine::Vector3::One();
        }
    } else {
        if (fade != nullptr) {
            fade->alpha = 0;
            engine::Tweens::To([fade] { return fade->alpha; }, [fade](float a) { fade->alpha = a; }, 1.0f,
                               ShowSeconds)
                .SetTarget(TweenShortcuts::TargetOf(*fade));
        }
        if (container != nullptr) {
            container->localScale = engine::Vector3::One() * 0.85f;
            TweenShortcuts::ScaleTo(*container, 1.0f, ShowSeconds).SetEase(engine::Ease::OutBack);
        }
    }
    if (auto* content = _content.Get()) {
        content->SetActive(true);
    }
    // Only a real opening moves the focus and raises Shown; a repeated Show() would otherwise
    // report a second opening with no Hidden between.
    if (!wasShown) {
        TakeFocus();
        Shown.Invoke();
    }
}

// The keyboard focus never stays on a control the popup covers: a keyboard player (one whose latest
// input was a key, on the board's cursor too) lands on the popup's first control, outlined; a pointer
// player's next arrow key finds it.
void Popup::TakeFocus() {
    auto* events = engine::EventSystem::current();
    auto* content = _content.Get();
    if (events == nullptr || content == nullptr) {
        return;
    }
    const bool byKeys = events->focusVisible() || events->keyboardInUse();
    // Walks from the focused object up through its parents. Reaching the content means the focus
    // is already inside, and _focusBefore is then left alone.
    for (const engine::GameObject* o = events->currentSelectedGameObject(); o != nullptr; o = o->parent()) {
        if (o == content) {
            return;
        }
    }
    _focusBefore = events->currentSelectedGameObject();
    std::vector<engine::Selectable*> controls;
    content->GetComponentsInChildren<engine::Selectable>(controls);
    for (auto* control : controls) {
        if (byKeys && control->IsInteractable()) {
            events->SelectByKeys(control->gameObject());
            return;
        }
    }
    // Reached for a pointer player, or when no control is interactable: the covered control loses
    // the focus.
    events->SetSelectedGameObject(nullptr);
}

// A keyboard player goes back to the control that opened the popup, when it is still there.
void Popup::GiveFocusBack() {
    auto* events = engine::EventSystem::current();
    auto* before = _focusBefore.Get();
    _focusBefore = nullptr;
    if (events == nullptr || before == nullptr || !before->activeInHierarchy()) {
        return;
    }
    const auto* selected = events->currentSelectedGameObject();
    // The focus is given back only when it is nowhere or inside this popup; one that has moved
    // elsewhere stays there.
    for (const engine::GameObject* o = selected; o != nullptr; o = o->parent()) {
        if (o == _content.Get()) {
            selected = nullptr; // the focus was in the popup
            break;
        }
    }
    if (selected == nullptr) {
        events->SetSelectedGameObject(before);
    }
}

void Popup::Hide(bool instantly) {
    if (!_shown) {
        return;
    }
    GiveFocusBack();
    KillTweens();
    _shown = false;
    // Done before Hidden is raised, so a listener that asks for Top() gets the popup below this
    // one.
    PopupRegistry::Closed(*this);
    auto* fade = _fade.Get();
    // The callback holds a copy of this Ref, so it can tell when the content was destroyed during
    // the fade.
    engine::Ref<engine::GameObject> content = _content;
    if (instantly || fade == nullptr) {
        if (content) {
            content->SetActive(false);
        }
    } else {
        engine::Tweens::To([fade] { return fade->alpha; }, [fade](float a) { fade->alpha = a; }, 0.0f,
                           HideSeconds)
            .SetTarget(TweenShortcuts::TargetOf(*fade))
            .OnComplete([content] {
                if (content) {
                    content->SetActive(false);
                }
            });
    }
    Hidden.Invoke();
}

void Popup::Clicked(Area area) {
    const bool closes = HideOnClickAnywhere || (area == Area::Overlay && HideOnClickOverlay) ||
                        (area == Area::Container && HideOnClickContainer);
    if (closes) {
        // A click during the fade-out ends at Hide()'s own check, because _shown is already false.
        Hide();
    }
}

} // namespace sdk
