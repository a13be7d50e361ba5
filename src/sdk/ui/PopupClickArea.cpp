/*
 * Forwards a click to the owning popup, if it still exists.
 */
#include "sdk/ui/PopupClickArea.h"

namespace sdk {

void PopupClickArea::OnPointerClick(engine::PointerEventData&) {
    if (auto* popup = Owner.Get()) {
        popup->Clicked(Kind);
    }
}

} // namespace sdk
