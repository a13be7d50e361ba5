#pragma once
// Told on every move of a pointer that drags the object.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IDragHandler& handler, BaseEventData& eventData) {
        handler.OnDrag(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
