#pragma once
// Passes clicks on a part of a popup (its overlay or its container) to the popup, which decides by its
// closing options whether the click closes it. The part needs a graphic that takes pointer rays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "sdk/ui/Popup.h"

namespace sdk {

class PopupClickArea : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<Popup> Owner;
    Popup::Area Kind = Popup::Area::Overlay;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace sdk
