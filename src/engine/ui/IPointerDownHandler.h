#pragma once
// Told when a pointer goes down on the object; the object then takes the press.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IPointerDownHandler& handler, BaseEventData& eventData) {
        handler.OnPointerDown(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
