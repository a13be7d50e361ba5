#pragma once
// Told when a drag ends over the object.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IDropHandler& handler, BaseEventData& eventData) {
        handler.OnDrop(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
