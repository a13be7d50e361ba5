#pragma once
// Told when the mouse wheel turns over the object.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IScrollHandler& handler, BaseEventData& eventData) {
        handler.OnScroll(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
