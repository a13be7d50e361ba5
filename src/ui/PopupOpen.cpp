/*
 * Writes its four closing options onto the popup before showing it, so each opening replaces
 * whatever an earlier opener had set there.
 */
#include "ui/PopupOpen.h"

#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

namespace pairpath {

void PopupOpen::Open() {
    auto* popup = sdk::PopupRegistry::Get(PopupName);
    if (!popup) {
        return;
    }
    popup->HideOnBackButton = HideOnBackButton;
    popup->HideOnClickAnywhere = HideOnClickAnywhere;
    popup->HideOnClickOverlay = HideOnClickOverlay;
    popup->HideOnClickContainer = HideOnClickContainer;
    popup->Show(false);
}

} // namespace pairpath
