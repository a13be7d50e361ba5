/*
 * Turns left clicks and submits into onClick, through the shared check in Press.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    // Checked before the flash too, so a disabled button shows no reaction.
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    FlashPressed();
    Press();
}

} // namespace engine
